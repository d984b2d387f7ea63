// The hero skins: names, story, skeleton skin index and resource.
#pragma once

#include <string>
#include <vector>

#include "data/tables/GameTable.h"

struct HeroSkinInfo {
    int heroskin_id = 0;
    std::string heroskin_name;
    std::string heroskin_desc;
    int tier = 0;
    int hero_id = 0;
    int skin_num = 0;
    std::string res_name;

    static const TableColumns<HeroSkinInfo>& Columns();
};

class HeroSkin : public GameTable<HeroSkinInfo> {
public:
    static constexpr const char* kTableName = "HeroSkin";

protected:
    // Refuses unsafe resource names.
    void OnLoaded() override;
};
