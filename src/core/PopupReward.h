// The common popup that shows what the player just received: a title and a list of cost items, with an
// optional action run when the player closes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Popup.h"
#include "data/player/CostItem.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class CostList;

class PopupReward : public Popup {
public:
    engine::ObjectRef<CostList> rewardList;
    engine::ObjectRef<engine::Text> title;
    std::function<void()> closeCallback;

    // One item, with the default title.
    void SetData(const CostItem::Data& data, std::function<void()> callback);
    // A list: merged to one entry per kind of item; the title is message, or "Common/Reward" when empty.
    void SetData(const std::vector<CostItem::Data>& rewardDatas, std::function<void()> callback,
                 const std::string& message);
    // An array: shown as given, without merging.
    void SetDataArray(const std::vector<CostItem::Data>& rewardDatas, std::function<void()> callback,
                      const std::string& message);
    void SetRewardData(const std::vector<CostItem::Data>& rewardDatas);
    void SetRewardDataArray(const std::vector<CostItem::Data>& rewardDatas);

    void Open() override;
    void OpenComplete() override;
    void Close() override;

    // Registers "Prefabs/Popup/PopupReward" (and the cost row it lists).
    static void RegisterTemplate();

private:
    void SetTitle(const std::string& message);
};
