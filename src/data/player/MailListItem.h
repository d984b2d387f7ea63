// The mail records' class and its attached item: what an item is and how many. Kept apart from the mail
// itself so the cost value can be built from an item without the two headers including each other.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class MailList {
public:
    // What an attached item is: the one id that is set (or the ads-free flag) tells its kind.
    struct ItemInfo {
        int item_id = 0;
        int hero_id = 0;
        int randombox_id = 0;
        int shop_id = 0;
        bool ads_free = false;

        // "item_id : 1 | hero_id : 0 | randombox_id : 0 | shop_id : 0" (debug text)
        std::string ToString() const;
    };

    // One attached item.
    struct ItemData {
        ItemInfo item;
        int itemCount = 0;
        std::string chartName;

        // Members named as the fields; a missing or mistyped member keeps its default.
        static ItemData FromJson(const nlohmann::json& json);
    };

    // One mail (data/player/MailList.h).
    struct Data;

    // The mail list answer {"postList": [mail]}; a broken answer gives none.
    static std::vector<Data> PostList(const nlohmann::json& answer);
    // One received mail {"postItems": [item]}.
    static std::vector<ItemData> PostItems(const nlohmann::json& answer);
    // Every received mail {"postItems": [[item]]}, one list per mail.
    static std::vector<std::vector<ItemData>> PostItemsAll(const nlohmann::json& answer);
};
