// A stand-in battle board for the grid tests: pools that keep every unit and item, recorded toasts,
// sounds and tutorial steps, a settable deploy limit and grade roll; and the small fixture map.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "battle/units/BattleBoard.h"
#include "battle/units/BattleMap.h"
#include "battle/units/PathGrid.h"

class FakeBoard : public BattleBoard {
public:
    PathGrid* field = nullptr;
    int deployLimit = 10;
    std::string dopple = "dopple";
    int gradeBonus = 0;  // what the grade roll adds on top of the grade it is given
    std::vector<std::string> toasts, sounds, logs;
    std::vector<std::pair<MissionType, int>> guides;
    std::vector<BattleItem::Data> waiting;
    std::vector<std::unique_ptr<Character>> units;
    std::vector<std::unique_ptr<BattleItem>> items;
    int pooledUnits = 0, pooledItems = 0, waitDeploys = 0;

    PathGrid* BattleGrid() override { return field; }
    float defaultSpeed = 1.0f;
    float CharacterDefaultSpeed() const override { return defaultSpeed; }
    int currentDeployCount() const override { return deployLimit; }
    std::string DoppleName() const override { return dopple; }
    int GetGrade(int grade, bool, bool) override { return grade + gradeBonus; }
    Character* DeployCharacter(Character::DataPtr record, Node& cell, bool isMonster) override {
        if (isMonster && cell.isBattleField && !cell.isWalkable())
            return nullptr;
        units.push_back(std::make_unique<Character>());
        Character* unit = units.back().get();
        unit->SetPosition(cell.worldPosition);
        cell.SetCharacter(unit);
        record->isBattleDeploy = cell.isBattleField;
        unit->SetData(record);
        return unit;
    }
    void PutCharacter(Character& unit) override {
        unit.active = false;
        ++pooledUnits;
    }
    void DeployBattleItem(const BattleItem::Data& item) override { waiting.push_back(item); }
    void DeployBattleItem(const BattleItem::Data& item, Node& cell) override {
        items.push_back(std::make_unique<BattleItem>());
        items.back()->battleItemData = item;
        cell.battleItem = items.back().get();
    }
    void PutBattleItem(BattleItem&) override { ++pooledItems; }
    void DeployWaitBattleItem() override { ++waitDeploys; }
    void PutObstacle(Obstacle&) override {}
    Tile* GetTile(Node&, bool) override { return nullptr; }
    void ShowTileDeploy(Tile&, bool) override {}
    void TileEffect(Tile&, const std::string&) override {}
    void ShowToast(const std::string& key) override { toasts.push_back(key); }
    void PlaySoundEffect(const std::string& name) override { sounds.push_back(name); }
    void AdvanceGuide(MissionType mission, int step) override { guides.emplace_back(mission, step); }
    void DebugLog(const std::string& text) override { logs.push_back(text); }

    // A unit of a side with a record of id and grade, put straight on a cell.
    Character* Place(Node* cell, Character::Side side, int id = 1, int grade = 1) {
        EXPECT_NE(cell, nullptr);
        auto record = std::make_shared<Character::Data>(id, 1, grade, side);
        units.push_back(std::make_unique<Character>());
        Character* unit = units.back().get();
        unit->SetData(record);
        unit->SetPosition(cell->worldPosition);
        cell->SetCharacter(unit);
        record->isBattleDeploy = cell->isBattleField;
        return unit;
    }
    BattleItem* Lay(Node* cell, const BattleItem::Data& item) {
        DeployBattleItem(item, *cell);
        return cell->battleItem;
    }
};

// A battle map of one field (rows top first; '#' floor, '.' hole, scan box from 0) and a one-cell bench.
inline nlohmann::json FieldMapJson(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    return {{"tileNames", {{"#", "t"}}},
            {"field",
             {{"origin", {0, 0}},
              {"scan", {{"startX", 0}, {"startY", 0}, {"finishX", width}, {"finishY", height}}},
              {"floor", {{"x", 0}, {"y", 0}, {"rows", rows}}}}},
            {"bench",
             {{"origin", {0, -5}},
              {"scan", {{"startX", 0}, {"startY", 0}, {"finishX", 1}, {"finishY", 1}}},
              {"floor", {{"x", 0}, {"y", 0}, {"rows", {"#"}}}}}}};
}

// Something standing on a cell; the grid only tests the pointer.
inline Obstacle* SomeObstacle() {
    static int marker;
    return reinterpret_cast<Obstacle*>(&marker);
}

// The fixture map (a 5 x 6 field with a hole at (3, 4), deploy rows 2; a 7 x 2 bench) and a live board.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto loaded = BattleMap::Load(BattleMap::PathOf("fixture_small"), error);
        ASSERT_TRUE(loaded) << error;
        map = std::move(*loaded);
        map.SetUpField(field);
        map.SetUpBench(bench);
        field.ShowDeploy(2);
        bench.ShowDeploy(2);
        board.field = &field;
    }

    FakeBoard board;
    BattleMap map;
    PathGrid field;
    PathGrid bench;
};
