// The hero page's rules that need no screen: the sort orders, and the smelt panel's selection, fuse,
// re-roll and break with their refusals, on a small set of artifact rows and prices.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "base/TextTable.h"
#include "core/FakeCoreLinks.h"
#include "data/PlayerTableFixture.h"
#include "data/player/ArtifactData.h"
#include "data/player/CoinData.h"
#include "data/player/MissionData.h"
#include "data/player/SpiritData.h"
#include "data/tables/Hero.h"
#include "engine/World.h"
#include "lobby/ArtifactSmelt.h"
#include "lobby/HeroSort.h"

namespace {

// ---- sorting

struct SortCase {
    // Becomes part of the test's name, so it must be unique in the list and hold no spaces or
    // punctuation.
    const char* name;
    HeroSortType type;
    // For level, tier and name, true means descending. In the attribute and class cases the groups
    // come out ascending and the levels inside a group highest first, whichever value is given.
    bool isUp;
    // A filter for the Attribute type: heroes with an attribute not listed are dropped, and an
    // empty list drops them all. The order of the list does not matter; {Red, White, Blue} still
    // gives White, Blue, Red. Other types ignore it.
    std::vector<CharacterAttribute> attributes;
    // The same kind of filter for the CharacterClass type.
    std::vector<CharacterClass> classes;
    std::vector<int> expected;  // hero ids in order
};

// Five owned heroes with deliberate ties, sorted once for each SortCase. The heroes are handed
// over in table order, so a stable sort must keep that order wherever the compared values are
// equal.
class HeroSortTest : public ::testing::TestWithParam<SortCase> {
protected:
    void SetUp() override {
        // The heroes carry the keys on the left as names, so a sort by name has to compare the
        // looked-up texts. "Alpha" and "alpha" differ in case alone, and the fourth text starts
        // with the UTF-8 bytes of a letter outside ASCII.
        TextTable::Data() = {
            {"H/1", "beta"}, {"H/2", "Alpha"}, {"H/3", "alpha"}, {"H/4", "\xC3\x89mile"}, {"H/5", "Zed"}};
        // id, level, tier, attribute, class; table order is id order.
        const struct {
            // Heroes 2 and 5 tie on both level and tier, 1 and 3 on level, 1 and 4 on tier.
            // Changing a number here means working out the expected orders again.
            int id, level, tier;
            CharacterAttribute attribute;
            CharacterClass characterClass;
        } rows[] = {{1, 3, 2, CharacterAttribute::Red, CharacterClass::Melee},
                    {2, 5, 1, CharacterAttribute::Blue, CharacterClass::Tanker},
                    {3, 3, 3, CharacterAttribute::Red, CharacterClass::Ranger},
                    {4, 1, 2, CharacterAttribute::White, CharacterClass::Melee},
                    {5, 5, 1, CharacterAttribute::Red, CharacterClass::Support}};
        for (const auto& r : rows) {
            HeroInfo info;
            info.hero_id = r.id;
            info.tier = r.tier;
            info.attribute = r.attribute;
            info.hero_class = r.characterClass;
            info.hero_name = "H/" + std::to_string(r.id);
            infos.push_back(info);
        }
        // A second loop, since each hero points into infos: growing the vector after a pointer is
        // taken could move its elements and leave that pointer dangling.
        for (size_t i = 0; i < infos.size(); ++i) {
            auto hero = std::make_shared<HeroListData>();
            hero->id = infos[i].hero_id;
            hero->info = &infos[i];
            hero->level = rows[i].level;
            heroes.push_back(hero);
        }
    }
    // The text table is static and outlives the fixture, so its entries would otherwise leak into
    // later tests.
    void TearDown() override { TextTable::Data().clear(); }

    // Must stay unchanged in size once the heroes exist, as they hold pointers to its elements.
    std::vector<HeroInfo> infos;
    std::vector<HeroSort::Hero> heroes;
};

TEST_P(HeroSortTest, OrdersTheOwnedHeroesStablyByTheOption) {
    const SortCase& c = GetParam();
    HeroSortListData option;
    option.type = c.type;
    option.isUp = c.isUp;
    option.enableAttributes = c.attributes;
    option.enableClasses = c.classes;
    std::vector<int> ids;
    for (const auto& hero : HeroSort::Sort(heroes, option))
        ids.push_back(hero->id);
    EXPECT_EQ(ids, c.expected);
}

// Traced for Level: the levels of heroes 1 to 5 are 3, 5, 3, 1, 5. Descending gives 2 and 5, then
// 1 and 3, then 4; ascending gives 4, 1, 3, 2, 5. Tied pairs stay in table order both ways, so one
// order is not the other reversed.
INSTANTIATE_TEST_SUITE_P(
    Options, HeroSortTest,
    testing::Values(SortCase{"LevelUpTiesInTableOrder", HeroSortType::Level, true, {}, {}, {2, 5, 1, 3, 4}},
                    SortCase{"LevelDown", HeroSortType::Level, false, {}, {}, {4, 1, 3, 2, 5}},
                    SortCase{"TierUp", HeroSortType::Tier, true, {}, {}, {3, 1, 4, 2, 5}},
                    SortCase{"TierDown", HeroSortType::Tier, false, {}, {}, {2, 5, 1, 4, 3}},
                    // Code points with ASCII letters folded: alpha = Alpha < beta < zed < Émile.
                    SortCase{"NameUp", HeroSortType::Name, true, {}, {}, {4, 5, 1, 2, 3}},
                    SortCase{"NameDown", HeroSortType::Name, false, {}, {}, {2, 3, 1, 5, 4}},
                    SortCase{"OnlyRedHighestLevelFirst",
                             HeroSortType::Attribute,
                             true,
                             {CharacterAttribute::Red},
                             {},
                             {5, 1, 3}},
                    SortCase{"AttributesAscendingThenLevel",
                             HeroSortType::Attribute,
                             false,
                             {CharacterAttribute::Red, CharacterAttribute::White, CharacterAttribute::Blue},
                             {},
                             {4, 2, 5, 1, 3}},
                    SortCase{"ClassesAscendingThenLevel",
                             HeroSortType::CharacterClass,
                             true,
                             {},
                             {CharacterClass::Melee, CharacterClass::Support},
                             {1, 4, 5}},
                    SortCase{"NoFilterNoHeroes", HeroSortType::Attribute, true, {}, {}, {}},
                    SortCase{"NoneKeepsTableOrder", HeroSortType::None, true, {}, {}, {1, 2, 3, 4, 5}}),
    [](const testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

// isUp being true stands for descending, as the level cases above show. idx must equal the
// option's place in the list.
TEST(HeroSortOptionsTest, TheOptionsAreLevelTierNameAttributeAndClassAllDescending) {
    const auto options = HeroSort::DefaultOptions();
    ASSERT_EQ(options.size(), 5u);
    const HeroSortType types[] = {HeroSortType::Level, HeroSortType::Tier, HeroSortType::Name,
                                  HeroSortType::Attribute, HeroSortType::CharacterClass};
    for (size_t i = 0; i < options.size(); ++i) {
        EXPECT_EQ(options[i].type, types[i]);
        EXPECT_EQ(options[i].idx, static_cast<int>(i));
        EXPECT_TRUE(options[i].isUp);
    }
}

// ---- the smelt panel

Cells ArtifactRow(int id, int sort, int rating, int need) {
    // need is how many artifacts of this id one fuse takes; 0 marks a row that cannot be fused.
    // The last cell is the same for all rows, and the tests below count on three potential lines
    // for each artifact.
    return {{"artifact_id", std::to_string(id)},
            {"artifact_sort", std::to_string(sort)},
            {"rating", std::to_string(rating)},
            {"rating_up_cost_artifact", std::to_string(need)},
            {"artifactpoten_slot_per", "0,0,100"}};
}

// Gives the smelt panel a small world of its own: charts with few rows and round prices, the
// player tables it reads and spends from, and a recorder of mission reports. The tests tap records
// as the screen would, then check the result in the tables, since that is where spending and
// removal must show.
class ArtifactSmeltTest : public PlayerTableFixture {
protected:
    void SetUp() override {
        PlayerTableFixture::SetUp();
        Chart("Item", {{{"item_id", "12"},
                        {"item_type", "Artifact_Powder"},
                        {"item_category", "Currency"},
                        {"count_max", "-1"}}});
        // Sort 1 is a ladder of three ratings, 101 to 103, at two artifacts a fuse. 201 is another
        // sort with a need of 3. 301 has a next rating in 302 but a need of 0, so it is refused
        // for a different reason than 103, which has no next rating.
        Chart("Artifact", {ArtifactRow(101, 1, 1, 2), ArtifactRow(102, 1, 2, 2), ArtifactRow(103, 1, 3, 2),
                           ArtifactRow(201, 2, 1, 3), ArtifactRow(301, 3, 1, 0), ArtifactRow(302, 3, 2, 0)});
        // Two kinds with equal rates. What a roll gives is left to chance, so the tests check the
        // number of lines and the locked lines, not particular values.
        Chart("ArtifactPoten", {{{"artifactpoten_id", "1"},
                                 {"buff_type", "ATK_INC"},
                                 {"artifactpoten_sort_rate", "50"},
                                 {"grade_rate", "50,50"},
                                 {"grade_section_val", "1,5,10"}},
                                {{"artifactpoten_id", "2"},
                                 {"buff_type", "HP_INC"},
                                 {"artifactpoten_sort_rate", "50"},
                                 {"grade_rate", "50,50"},
                                 {"grade_section_val", "20,50,90"}}});
        // No price for one locked line: that re-roll must be refused.
        Chart("Const",
              {{{"const_id", "1"}, {"const_type", "artifactpoten_gacha_price_lock_0"}, {"const_val", "10"}},
               {{"const_id", "2"}, {"const_type", "artifactpoten_gacha_price_lock_2"}, {"const_val", "40"}},
               {{"const_id", "3"},
                {"const_type", "artifact_disassemble_item_count_grade_1"},
                {"const_val", "5"}},
               {{"const_id", "4"},
                {"const_type", "artifact_disassemble_item_count_grade_2"},
                {"const_val", "12"}}});
        Chart("Spirit", {{{"spirit_id", "501"}}});
        // Two open slots at this level, which is why the tests can wear artifacts in slots 0 and
        // 1.
        Chart("SpiritLv", {{{"spiritlv_id", "1"}, {"artifact_slot_open_num", "2"}}});
        Table<MissionData>();
        Table<CoinData>();
        Table<SpiritData>();
        artifacts = &Table<ArtifactData>();
    }
    // Charge adds one artifact to the player's table; the record returned is a copy with the same
    // uid. Later changes to the table do not reach the copy, so tests look the artifact up again
    // by uid.
    ArtifactSmelt::Record Make(int id) { return std::make_shared<ArtifactListData>(*artifacts->Charge(id)); }
    std::vector<int> Uids(const std::vector<ArtifactSmelt::Record>& records) {
        std::vector<int> uids;
        for (const auto& r : records)
            uids.push_back(r->uid);
        return uids;
    }
    int Powder() { return store.GetTable<CoinData>()->GetValue(ItemType::Artifact_Powder); }
    // Counts the reports, not the amounts inside them: one report for four artifacts would count
    // as 1, not 4.
    int Reports(MissionType type) {
        return static_cast<int>(
            std::count_if(tableFeedback.newbie.begin(), tableFeedback.newbie.end(),
                          [type](const auto& m) { return m.type == static_cast<int>(type); }));
    }

    engine::World world;  // the reward popup and analytics live in it
    ArtifactData* artifacts = nullptr;
    ArtifactSmelt smelt;
};

TEST_F(ArtifactSmeltTest, AfterTheFirstPickTheProduceListNarrowsToUnwornArtifactsOfThatIdAndStopsAtNeed) {
    // Four share id 101, whose need is 2, so a third unworn one is left over to test the limit;
    // the worn one and the 201 test the two filters.
    const auto a = Make(101), b = Make(101), c = Make(101), worn = Make(101), other = Make(201);
    store.GetTable<SpiritData>()->Charge(501, 0);
    store.GetTable<SpiritData>()->EquipArtifacts(501, 0, worn->uid);
    smelt.tab = ArtifactSmeltTab::Produce;
    EXPECT_EQ(Uids(smelt.ProduceList()), (std::vector<int>{a->uid, b->uid, c->uid, other->uid}))
        << "nothing picked: every unworn artifact";
    EXPECT_TRUE(smelt.Tap(a));
    EXPECT_EQ(Uids(smelt.ProduceList()), (std::vector<int>{a->uid, b->uid, c->uid}));
    EXPECT_TRUE(smelt.Tap(b));
    EXPECT_FALSE(smelt.Tap(c)) << "need reached: the tap does nothing";
    EXPECT_EQ(Uids(smelt.selection), (std::vector<int>{a->uid, b->uid}));
    // A tap on something already selected takes it out again, even at the limit. The copy has
    // another address, so the match must go by uid and not by pointer.
    EXPECT_TRUE(smelt.Tap(std::make_shared<ArtifactListData>(*a))) << "the same uid in a fresh record";
    EXPECT_EQ(Uids(smelt.selection), (std::vector<int>{b->uid}));
}

TEST_F(ArtifactSmeltTest, DuringTheTutorialsFuseMissionTheListHoldsOnlyTheFirstArtifactRowsId) {
    const auto a = Make(101), other = Make(201), b = Make(101);
    core_test::FakeCoreLinks links;
    // The faked links stand in for a running tutorial. While its mission is Artifact_Produce, the
    // list is narrowed to id 101 before anything has been picked.
    links.hasGuide = true;
    links.guideMission = MissionType::Artifact_Produce;
    links.guideStep = 5;
    smelt.tab = ArtifactSmeltTab::Produce;
    EXPECT_EQ(Uids(smelt.ProduceList()), (std::vector<int>{a->uid, b->uid}));
    smelt.Tap(a);
    smelt.Tap(b);
    ASSERT_EQ(smelt.Fuse(), "");
    EXPECT_EQ(links.guideNextSteps, 1) << "the fuse is the step the tutorial waits for";
    links.guideMission = MissionType::None;
    // Two 101s became one 102, and with the mission over and the selection empty the 201 is listed
    // again: two entries.
    EXPECT_EQ(Uids(smelt.ProduceList()).size(), 2u) << "the product and the other artifact";
    EXPECT_EQ(other->id, 201);
}

TEST_F(ArtifactSmeltTest, ASelectionCarriedFromBreakIsTrimmedBeforeAFuseCanTakeIt) {
    const auto a = Make(101), worn = Make(101), other = Make(201), b = Make(101), c = Make(101);
    store.GetTable<SpiritData>()->Charge(501, 0);
    store.GetTable<SpiritData>()->EquipArtifacts(501, 1, worn->uid);
    smelt.tab = ArtifactSmeltTab::Break;
    // The break tab takes all five, whether worn or of mixed ids, which is more than a fuse may
    // use.
    for (const auto& r : {a, worn, other, b, c})
        smelt.Tap(r);
    smelt.tab = ArtifactSmeltTab::Produce;
    // Must run after the switch to the produce tab and before the fuse. From a, worn, other, b, c
    // it drops the worn one, the other id, and then c, because 101 needs just 2.
    smelt.TrimForProduce();
    EXPECT_EQ(Uids(smelt.selection), (std::vector<int>{a->uid, b->uid}))
        << "unworn, the first one's id, at most need";
    ASSERT_EQ(smelt.Fuse(), "");
    // Four artifacts of id 101 less the two fused.
    EXPECT_EQ(artifacts->GetCount(101), 2) << "the worn one and the third stay";
    EXPECT_EQ(artifacts->GetCount(201), 1);
    EXPECT_EQ(artifacts->GetCount(102), 1);
}

TEST_F(ArtifactSmeltTest, AFuseOfRatingTwoYieldsRatingThreeOfTheSameSortAndRemovesExactlyTheSelected) {
    const auto a = Make(102), b = Make(102), kept = Make(102);
    smelt.tab = ArtifactSmeltTab::Produce;
    smelt.Tap(a);
    // One of the two needed is picked. FuseRefusal asks without acting; Fuse returns the same key
    // when refused and an empty string when it succeeds.
    EXPECT_EQ(smelt.FuseRefusal(), "Artifact/Produce/Message/NeedMoreSelect");
    EXPECT_EQ(smelt.Fuse(), "Artifact/Produce/Message/NeedMoreSelect");
    EXPECT_EQ(artifacts->GetCount(102), 3) << "a refused fuse spends nothing";
    smelt.Tap(b);
    ASSERT_EQ(smelt.Fuse(), "");
    EXPECT_FALSE(artifacts->GetArtifactData(a->uid));
    EXPECT_FALSE(artifacts->GetArtifactData(b->uid));
    // The third 102 has the same id as the two that were spent, so removal has to go by uid.
    EXPECT_TRUE(artifacts->GetArtifactData(kept->uid));
    EXPECT_EQ(artifacts->GetCount(103), 1);
    // The product is the newest record, so it is the last in the table.
    EXPECT_EQ(artifacts->GetArtifactDatas().back().poten->potenGrades.size(), 3u)
        << "freshly rolled potentials";
    EXPECT_TRUE(smelt.selection.empty());
    EXPECT_EQ(Reports(MissionType::Artifact_Produce), 1);
}

TEST_F(ArtifactSmeltTest, AFuseWithoutASuccessorOrWithoutAPriceIsRefusedBeforeAnythingIsSpent) {
    const struct {
        int id;
        const char* why;
    } cases[] = {{103, "top rating of its sort"}, {301, "rating_up_cost_artifact of 0"}};
    for (const auto& c : cases) {
        ArtifactSmelt fresh;
        fresh.tab = ArtifactSmeltTab::Produce;
        // Set directly rather than by taps, so the refusal is tested by itself and does not lean
        // on Tap turning the records away.
        fresh.selection = {Make(c.id), Make(c.id)};
        EXPECT_EQ(fresh.FuseRefusal(), "Artifact/Produce/Message/MaxRating") << c.why;
        EXPECT_EQ(fresh.Fuse(), "Artifact/Produce/Message/MaxRating") << c.why;
        EXPECT_EQ(artifacts->GetCount(c.id), 2) << c.why;
        // Takes this case's pair out of the player's table so that nothing carries over.
        artifacts->Use({fresh.selection[0]->uid, fresh.selection[1]->uid});
    }
    // This panel has had nothing selected, and an empty selection has its own message.
    EXPECT_EQ(smelt.Fuse(), "Artifact/Produce/Message/NoSelect");
}

TEST_F(ArtifactSmeltTest, TheRerollPriceCountsLockedLinesAndAMissingPriceOrEveryLineLockedRefuses) {
    store.ChargeCost(CostItem::Data(ItemType::Artifact_Powder, 100), true);
    smelt.currentPotenData = Make(101);
    const int uid = smelt.currentPotenData->uid;
    // No line is locked yet, so the price is the lock_0 constant.
    EXPECT_EQ(smelt.currentPotenData->GetPotenResetCostData().amount, 10);
    EXPECT_EQ(smelt.currentPotenData->GetPotenResetCostData().itemType, ItemType::Artifact_Powder);

    // One locked line asks for the lock_1 constant, which the chart lacks. It must be refused, not
    // treated as free.
    smelt.TogglePotenLock(0);
    EXPECT_EQ(smelt.RerollBlock(), "Artifact/Poten/Message/NoPrice") << "no const for one locked line";
    EXPECT_EQ(smelt.Reroll(), "Artifact/Poten/Message/NoPrice");
    EXPECT_EQ(Powder(), 100) << "nothing spent";

    smelt.TogglePotenLock(1);
    EXPECT_EQ(smelt.currentPotenData->GetPotenResetCostData().amount, 40);
    // Copied from the player's table by value, so the re-roll cannot change what is compared
    // later.
    const ArtifactPotentials before = *artifacts->GetArtifactData(uid)->poten;
    ASSERT_EQ(smelt.Reroll(), "");
    // 100 less the price of 40 for two locked lines.
    EXPECT_EQ(Powder(), 60);
    const ArtifactPotentials after = *artifacts->GetArtifactData(uid)->poten;
    for (size_t line : {0u, 1u}) {
        EXPECT_EQ(after.potenTypes[line], before.potenTypes[line]);
        EXPECT_EQ(after.potenVals[line], before.potenVals[line]);
        EXPECT_EQ(after.potenGrades[line], before.potenGrades[line]);
    }
    EXPECT_EQ(Reports(MissionType::Artifact_Poten_Gacha), 1);

    // There is no constant for three locked lines either, so this message shows that the
    // all-locked check comes before the price check.
    smelt.TogglePotenLock(2);
    EXPECT_EQ(smelt.RerollBlock(), "Artifact/Poten/Message/AllLocked");
    EXPECT_EQ(smelt.Reroll(), "Artifact/Poten/Message/AllLocked");
    EXPECT_EQ(Powder(), 60);
}

TEST_F(ArtifactSmeltTest, ABreakCreditsOneMergedPowderEntryReportsEachArtifactAndEmptiesTheWornSlot) {
    const auto a = Make(101), b = Make(101), c = Make(201), d = Make(102);
    store.GetTable<SpiritData>()->Charge(501, 0);
    store.GetTable<SpiritData>()->EquipArtifacts(501, 0, c->uid);
    smelt.tab = ArtifactSmeltTab::Break;
    // The worn 201 is tapped like the others; a break, unlike a fuse, accepts it.
    for (const auto& r : {a, b, c, d})
        smelt.Tap(r);
    const CostItem::Data reward = smelt.BreakReward();
    // Three artifacts of rating 1 give 5 each and the 102 of rating 2 gives 12: 27 in one entry.
    EXPECT_EQ(reward.amount, 3 * 5 + 12);
    EXPECT_EQ(reward.itemType, ItemType::Artifact_Powder);
    ASSERT_EQ(smelt.Break(), "");
    EXPECT_EQ(Powder(), 27);
    EXPECT_TRUE(artifacts->UniqueIds.empty());
    EXPECT_EQ(store.GetTable<SpiritData>()->GetArtifact(501, 0), 0) << "the slot it was worn in is empty";
    // The powder is merged, the reports are not: one for each of the four artifacts.
    EXPECT_EQ(Reports(MissionType::Artifact_Poten_Disassemble), 4);
    EXPECT_TRUE(smelt.selection.empty());
    // An empty selection counts as success here, while Fuse refuses it with a message.
    EXPECT_EQ(smelt.Break(), "") << "nothing selected: nothing happens";
    EXPECT_EQ(Powder(), 27);
}

}  // namespace
