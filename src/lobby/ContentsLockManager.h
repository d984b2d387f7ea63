// The feature locks and red dots of the lobby. This holds the recommended packages (which are unlocked
// and still on show on the battle page) and the season pass's red dot; the locks themselves and the other
// red dots are evaluated here as they come.
#pragma once

#include <vector>

#include "data/tables/EconomyEnums.h"
#include "data/tables/Shop.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Singleton.h"

class ContentsLockManager : public engine::Singleton<ContentsLockManager> {
public:
    // The season pass's red dot.
    engine::ObjectRef<engine::GameObject> passAlert;
    // Recommended packages not yet unlocked, and those unlocked and still on show; both in table order.
    std::vector<ShopInfo> lockShopInfos;
    std::vector<ShopInfo> unlockShopInfos;
    bool isShopInit = false;

    // Shows the pass's red dot exactly when a complete step has a reward not yet claimed.
    void UpdatePassAlert();
    // The recommended packages on show (the lists are built once).
    const std::vector<ShopInfo>& GetMainShopItems();
    void InitializeShopItem();
    void UpdateShopInfos();
    // The test of a package's recommend mission.
    static bool IsUnlock(MissionType type, int id, int value);
    // Offers an unlocked package (not while the tutorial runs): the bank on its tab, else the package.
    void OpenUnlockPackagePopup(const ShopInfo& info);
};
