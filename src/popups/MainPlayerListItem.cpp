// A hero portrait.
#include "popups/MainPlayerListItem.h"

#include <algorithm>

#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/tables/Hero.h"

void MainPlayerListItem::SetData(Record record) {
    ListItem::SetData(std::move(record));
    const MainPlayerListData shown = data ? *data : MainPlayerListData{};
    const HeroInfo* hero = nullptr;
    if (DataManager* store = DataManager::Current()) {
        if (const Hero* heroes = store->GetChart<Hero>()) {
            auto it = std::find_if(heroes->rows.begin(), heroes->rows.end(),
                                   [&shown](const HeroInfo& row) { return row.res_name == shown.heroName; });
            hero = it == heroes->rows.end() ? nullptr : &*it;
        }
    }
    if (engine::Image* image = heroImage.get()) {
        image->gameObject()->SetActive(shown.has && hero);
        if (hero)
            image->SetSprite("Graphic/Hero/Head/" + hero->res_name);
    }
    if (engine::Text* name = nameText.get())
        name->SetText(hero ? TextManager::Get(hero->hero_name) : "");
}
