// Input fields (content types, limit, change and end-of-edit events, focus), toggle groups and sliders.
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/WorldFixture.h"
#include "support/ui/UiFactory.h"
#include "support/ui/UiTestKit.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace testing_support;

namespace {

// Puts input fields, toggles and a slider on a canvas and checks how they answer typing, clicks
// and drags. The filter test feeds characters straight into the field; the others go through
// UiTestKit, which finds elements by name or position, and run one frame first. Results are read
// from the widget's state and from listeners that record each event.
class WidgetsTest : public WorldTest {
protected:
    // The image gives the field an area that can be clicked, and the label child shows its text.
    // The label is as large as the box, and the field shows nothing until SetTextComponent
    // connects the two.
    InputField* MakeField(GameObject* parent, Rect rect) {
        Image* box = MakeImage("Field", parent, rect);
        auto* field = box->gameObject()->AddComponent<InputField>();
        GameObject* label = MakeElement("Label", box->gameObject(), {0, 0, rect.width, rect.height});
        field->SetTextComponent(label->AddComponent<Text>());
        return field;
    }
};

TEST_F(WidgetsTest, InputFieldFiltersByContentTypeAndLimit) {
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* result;
    };
    const Case cases[] = {
        {InputField::ContentType::Standard, 5, "héllo world", "héllo"},
        {InputField::ContentType::IntegerNumber, 0, "-12-3a4", "-1234"},
        {InputField::ContentType::DecimalNumber, 0, "3.1.4", "3.14"},
        {InputField::ContentType::Alphanumeric, 0, "ab_c 9!", "abc9"},
        {InputField::ContentType::EmailAddress, 0, "a@b@c..d", "a@bc.d"},
        {InputField::ContentType::Pin, 4, "12a345", "1234"},
    };
    Canvas* canvas = MakeCanvas();
    InputField* field = MakeField(canvas->gameObject(), {0, 0, 300, 60});
    for (const Case& c : cases) {
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        // One field serves all cases, so the previous result has to go before the new text is
        // typed.
        field->SetTextWithoutNotify("");
        field->ActivateInputField();
        // Decoded first so that é arrives as one code point and not as two bytes.
        for (std::uint32_t cp : TextLayouter::Decode(c.typed))
            field->TypeCharacter(cp);
        EXPECT_EQ(field->text(), c.result) << c.typed;
    }
    // The pin case must stay last for this check. The field's own text is still "1234"; only the
    // label is masked.
    EXPECT_EQ(field->textComponent()->text(), "****");  // a pin is shown masked
}

TEST_F(WidgetsTest, TypingReportsChangesAndEndsOnReturnOrAClickElsewhere) {
    Canvas* canvas = MakeCanvas();
    InputField* field = MakeField(canvas->gameObject(), {0, 0, 300, 60});
    MakeImage("Elsewhere", canvas->gameObject(), {0, 200, 300, 60});
    std::vector<std::string> changes, ends;
    field->onValueChanged().AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit().AddListener([&](const std::string& t) { ends.push_back(t); });
    Frames(1);
    UiTestKit kit(world);
    ASSERT_TRUE(kit.Type("Field", "ok"));
    // One event for each character, carrying the whole text so far.
    EXPECT_EQ(changes, (std::vector<std::string>{"o", "ok"}));
    // Type also ends the edit, so the end event has come and the focus is gone before any click.
    EXPECT_EQ(ends, std::vector<std::string>{"ok"});
    EXPECT_FALSE(field->isFocused());

    kit.Click("Field");
    EXPECT_TRUE(field->isFocused());
    kit.Click("Elsewhere");
    EXPECT_FALSE(field->isFocused());
    // Losing focus to a click ends the edit as well, and reports it although the text has not
    // changed.
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(WidgetsTest, ToggleGroupKeepsOneOn) {
    Canvas* canvas = MakeCanvas();
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        Image* image = MakeImage("Tab" + std::to_string(i), canvas->gameObject(), {i * 100.0f, 0, 90, 50});
        auto* t = image->gameObject()->AddComponent<Toggle>();
        // Set before joining the group, so the group starts with exactly one toggle on.
        t->SetIsOn(i == 0);
        t->SetGroup(group);
        toggles.push_back(t);
    }
    Frames(1);
    UiTestKit kit(world);
    kit.Click("Tab2");
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    kit.Click("Tab2");  // the last one on stays on
    EXPECT_TRUE(toggles[2]->isOn());
    // From here a click on the only active toggle may turn it off, leaving the group with none.
    group->SetAllowSwitchOff(true);
    kit.Click("Tab2");
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetsTest, SliderFollowsThePointerAndRoundsWholeNumbers) {
    Canvas* canvas = MakeCanvas();
    Image* track = MakeImage("Volume", canvas->gameObject(), {100, 100, 200, 40});
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged().AddListener([&](float v) { values.push_back(v); });
    Frames(1);
    UiTestKit kit(world);
    kit.ClickAt({150, 120});  // a quarter of the way: 2.5 rounds to 2
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    // The track ends at x 300 and the pointer goes on to 400, so the value must stop at the
    // maximum of 10.
    kit.DragBetween({150, 120}, {400, 120}, 3);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    EXPECT_EQ(values.back(), 10.0f);
}

}  // namespace
