// Scrolling lists: adoption of placed rows, row creation and placement, hiding, focus and check marks.
#include "core/CustomList.h"

#include <gtest/gtest.h>

#include "engine/Templates.h"
#include "support/WorldFixture.h"

namespace {

// The defaulted comparison makes two separately allocated rows with the same value equal. The
// tests need that to tell lookups by pointer from lookups by value.
struct Row {
    int value = 0;
    bool operator==(const Row&) const = default;
};

class RowView : public ListItem<Row> {};
class RowList : public CustomList<Row> {};

class CustomListTest : public testing_support::WorldTest {
protected:
    // The template has to be registered before a list is filled, because the list knows its rows
    // only by the path in itemObj. It also wires the focus and check objects that the tests read
    // back.
    void SetUp() override {
        engine::Templates::Register("Prefabs/Test/Row", [](engine::GameObject* parent) {
            engine::GameObject* row = engine::GameObject::CreateUI("Row", parent);
            auto* view = row->AddComponent<RowView>();
            view->focusObj = engine::GameObject::CreateUI("Focus", row);
            view->checkObj = engine::GameObject::CreateUI("Check", row);
            return row;
        });
        root = engine::GameObject::CreateUI("List");
        list = root->AddComponent<RowList>();
        list->listParent = root;
        list->itemObj = "Prefabs/Test/Row";
        list->itemSize = {100.0f, 50.0f};
        list->itemSpace = {10.0f, 5.0f};
        list->itemCountInRow = 3;
    }

    static std::vector<std::shared_ptr<Row>> Records(int n) {
        std::vector<std::shared_ptr<Row>> out;
        for (int i = 0; i < n; ++i)
            out.push_back(std::make_shared<Row>(Row{i}));
        return out;
    }

    // A row placed this way gets no focus or check object, unlike one built from the template, so
    // tests that call FocusShown use created rows only.
    RowView* PlaceRow(const std::string& name) {
        return engine::GameObject::CreateUI(name, root)->AddComponent<RowView>();
    }

    bool FocusShown(int i) const { return list->listItems[i]->focusObj->activeSelf(); }

    engine::GameObject* root = nullptr;
    RowList* list = nullptr;
};

TEST_F(CustomListTest, AdoptsPlacedRowsThenCreatesNamedRowsPlacedOnTheLine) {
    for (int i = 0; i < 3; ++i)
        PlaceRow("Placed" + std::to_string(i));
    int clicks = 0;
    list->SetEvent([&](const std::shared_ptr<Row>&) { ++clicks; });
    list->UpdateList(Records(10));

    // Three rows are adopted and seven are created to reach ten. Created names carry the list
    // index, so the first of them is Row_3 and not Row_0.
    ASSERT_EQ(list->listItems.size(), 10u);
    EXPECT_EQ(list->listItems[0]->name(), "Placed0");
    EXPECT_EQ(list->listItems[3]->name(), "Row_3");
    EXPECT_EQ(list->listItems[9]->name(), "Row_9");
    const engine::Vector2 pos = list->listItems[5]->rectTransform()->anchoredPosition();
    EXPECT_FLOAT_EQ(pos.x, 220.0f);
    EXPECT_FLOAT_EQ(pos.y, -55.0f);
    EXPECT_EQ(list->listItems[5]->rectTransform()->sizeDelta(), engine::Vector2(100.0f, 50.0f));

    // Adopted and created rows both carry the handler.
    list->listItems[0]->ClickItem();
    list->listItems[7]->ClickItem();
    EXPECT_EQ(clicks, 2);
    // The current index follows the last row clicked.
    EXPECT_EQ(list->currentIdx(), 7);
}

TEST_F(CustomListTest, TheArrayFormGivesAdoptedRowsTheHandlerButLeavesCreatedRowsWhereTheyAre) {
    PlaceRow("Placed0");
    int clicks = 0;
    list->SetEvent([&](const std::shared_ptr<Row>&) { ++clicks; });
    list->UpdateArray(Records(6));
    list->listItems[0]->ClickItem();
    EXPECT_EQ(clicks, 1);
    // UpdateList would have put index 5 at (220, -55). The array form does no placement, so the
    // row keeps the default position.
    EXPECT_EQ(list->listItems[5]->rectTransform()->anchoredPosition(), engine::Vector2());
}

TEST_F(CustomListTest, ShrinkingHidesRowsThatKeepTheirRecords) {
    const auto ten = Records(10);
    list->UpdateList(ten);
    const auto two = Records(2);
    list->UpdateList(two);

    // Surplus rows are deactivated and not destroyed, so listItems still holds ten while GetDatas
    // and GetList report two.
    EXPECT_EQ(list->listItems.size(), 10u);
    EXPECT_FALSE(list->listItems[2]->gameObject()->activeSelf());
    EXPECT_TRUE(list->listItems[1]->gameObject()->activeSelf());
    const auto shown = list->GetDatas();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], two[1]);
    EXPECT_EQ(list->GetList().size(), 2u);
    // GetIdx also searches hidden rows, and row 7 still holds its record from the first fill. The
    // match is by pointer, so an equal but new record gives -1.
    EXPECT_EQ(list->GetIdx(ten[7]), 7);
    EXPECT_EQ(list->GetIdx(std::make_shared<Row>(Row{7})), -1);
}

TEST_F(CustomListTest, FocusByIndexRecordsButHighlightsOnlyKnownRows) {
    list->UpdateList(Records(5));
    list->Focus(2);
    EXPECT_TRUE(FocusShown(2));
    EXPECT_FALSE(FocusShown(1));

    // An index past the end is stored as current, yet the highlight stays where it was. Only -1
    // clears it.
    list->Focus(99);
    EXPECT_EQ(list->currentIdx(), 99);
    EXPECT_TRUE(FocusShown(2));

    list->Focus(-1);
    EXPECT_EQ(list->currentIdx(), -1);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(FocusShown(i));
}

TEST_F(CustomListTest, FocusUsesIdentityWhileCheckMarksUseEquality) {
    const auto records = Records(3);
    list->UpdateList(records);
    // The copy equals records[1] in value but is another object, which separates the two kinds of
    // match.
    const auto copy = std::make_shared<Row>(*records[1]);

    list->Focus(copy);
    EXPECT_FALSE(FocusShown(1));
    list->UpdateCheck({copy});
    EXPECT_TRUE(list->listItems[1]->checkObj->activeSelf());
    EXPECT_FALSE(list->listItems[0]->checkObj->activeSelf());

    list->Focus(records[1]);
    EXPECT_TRUE(FocusShown(1));
    EXPECT_EQ(list->currentIdx(), 1);
}

TEST_F(CustomListTest, RefillingWithoutGrowthCreatesNothingAndClearDestroysTheRows) {
    list->UpdateList(Records(4));
    const std::size_t objects = world.objectCount();
    list->UpdateList(Records(3));
    EXPECT_EQ(world.objectCount(), objects);

    list->Clear();
    // A frame is run before the children are counted, so the check does not depend on the rows
    // leaving the root within Clear itself.
    Frames(1);
    EXPECT_TRUE(list->listItems.empty());
    EXPECT_EQ(root->childCount(), 0);
}

}  // namespace
