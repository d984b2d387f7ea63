// The local mailbox: ids, the bounded reading of the stored columns, the written row and the claims.
#include "data/player/MailData.h"

#include <algorithm>

#include "data/player/EventTableFeedback.h"
#include "data/tables/PlayerCell.h"
#include "engine/Log.h"

namespace {

// A stored column has the shape {"L": [...]}; a missing or differently shaped one gives null,
// which the helpers below accept. The pointer refers into row and is valid only as long as row is.
const nlohmann::json* ListAt(const nlohmann::json& row, const char* column) {
    auto found = row.find(column);
    if (found == row.end() || !found->is_object())
        return nullptr;
    auto list = found->find("L");
    return list != found->end() && list->is_array() ? &*list : nullptr;
}

// Null past the end, so a column shorter than Ids is read as missing cells instead of running out
// of bounds.
const nlohmann::json* Element(const nlohmann::json* list, size_t i) {
    return list != nullptr && i < list->size() ? &(*list)[i] : nullptr;
}

// The same shape one level down, for a cell that itself holds a list. It passes null through, so
// it can wrap Element directly.
const nlohmann::json* InnerList(const nlohmann::json* cell) {
    if (cell == nullptr || !cell->is_object())
        return nullptr;
    auto list = cell->find("L");
    return list != cell->end() && list->is_array() ? &*list : nullptr;
}

// A null cell counts as a failed read, and out then keeps its default.
template <typename T>
bool ReadCell(const nlohmann::json* cell, T& out) {
    return cell != nullptr && PlayerCell::Read(*cell, out);
}

// The rewards of mail i: the three inner lists cut to the shortest.
std::vector<CostItem::Data> ReadRewards(const nlohmann::json* categories, const nlohmann::json* ids,
                                        const nlohmann::json* counts, bool& whole) {
    std::vector<CostItem::Data> rewards;
    const size_t n = categories != nullptr ? categories->size() : 0;
    const size_t idCount = ids != nullptr ? ids->size() : 0;
    const size_t countCount = counts != nullptr ? counts->size() : 0;
    const size_t kept = std::min({n, idCount, countCount});
    // Any difference in length marks the mail as damaged: 3 categories, 2 ids and 3 counts keep 2
    // rewards and clear whole. Three absent lists are all of length 0, so that mail simply has no
    // rewards and still counts as whole.
    whole = whole && n == idCount && n == countCount;
    // Each ReadCell stands to the left of whole, because && would otherwise skip the remaining
    // reads after the first failure. A reward with a bad cell is kept, so the position in the list
    // is not lost.
    for (size_t j = 0; j < kept; ++j) {
        CostItem::Data reward;
        // Stored as the ItemCategory number; a name reads too.
        whole = ReadCell(&(*categories)[j], reward.category) && whole;
        whole = ReadCell(&(*ids)[j], reward.typeId) && whole;
        whole = ReadCell(&(*counts)[j], reward.amount) && whole;
        rewards.push_back(reward);
    }
    return rewards;
}

}  // namespace

UserData& MailData::Create(const std::string& name) {
    UserData::Create(name);
    datas.clear();
    return *this;
}

// Ids sets the number of mails and the other columns are looked up by position. With 3 ids and 2
// titles, the third mail has an empty title and a warning is logged. Damage of this kind does not
// make the read fail.
bool MailData::ReadRow(const nlohmann::json& row, TableError& error) {
    if (!UserData::ReadRow(row, error))
        return false;
    // Cleared only after the base read succeeded, so a failure there leaves the mails as they
    // were. A row without Ids then means an empty mailbox.
    datas.clear();
    const nlohmann::json* ids = ListAt(row, "Ids");
    if (ids == nullptr)
        return true;
    const nlohmann::json* titles = ListAt(row, "Titles");
    const nlohmann::json* finishes = ListAt(row, "FinishDates");
    const nlohmann::json* categories = ListAt(row, "RewardCategorys");
    const nlohmann::json* rewardIds = ListAt(row, "RewardIds");
    const nlohmann::json* rewardCounts = ListAt(row, "RewardCount");
    for (size_t i = 0; i < ids->size(); ++i) {
        Data mail;
        bool whole = ReadCell(Element(ids, i), mail.id);
        whole = ReadCell(Element(titles, i), mail.title) && whole;
        whole = ReadCell(Element(finishes, i), mail.finishDate) && whole;
        mail.rewards = ReadRewards(InnerList(Element(categories, i)), InnerList(Element(rewardIds, i)),
                                   InnerList(Element(rewardCounts, i)), whole);
        if (!whole)
            engine::Log::Warning("MailData: mail {} of the stored row is malformed; kept what reads", i);
        datas.push_back(std::move(mail));
    }
    return true;
}

// The mirror of ReadRow: every mail adds exactly one entry to each of the six columns, even when
// it has no rewards. Skipping an entry would shift all later mails in that column.
UserParam MailData::GetParam() {
    UserParam ids = UserParam::array(), titles = UserParam::array(), finishes = UserParam::array();
    UserParam categories = UserParam::array(), rewardIds = UserParam::array(), counts = UserParam::array();
    for (const Data& mail : datas) {
        ids.push_back(PlayerCell::Write(mail.id));
        titles.push_back(PlayerCell::Write(mail.title));
        finishes.push_back(PlayerCell::Write(mail.finishDate));
        std::vector<int> mailCategories, mailIds, mailCounts;
        for (const auto& reward : mail.rewards) {
            // Written as the number of the category, so renumbering ItemCategory would change the
            // meaning of stored mails.
            mailCategories.push_back(static_cast<int>(reward.category));
            mailIds.push_back(reward.typeId);
            mailCounts.push_back(reward.amount);
        }
        categories.push_back(PlayerCell::Write(mailCategories));
        rewardIds.push_back(PlayerCell::Write(mailIds));
        counts.push_back(PlayerCell::Write(mailCounts));
    }
    UserParam row = UserParam::object();
    // The double braces make a JSON object with the single member "L", the shape ListAt expects.
    row["Ids"] = {{"L", ids}};
    row["Titles"] = {{"L", titles}};
    row["FinishDates"] = {{"L", finishes}};
    row["RewardCategorys"] = {{"L", categories}};
    row["RewardIds"] = {{"L", rewardIds}};
    row["RewardCount"] = {{"L", counts}};
    return row;
}

// Mails with ids 0, 1 and 4 are followed by 5. An id is unique only among the mails present: once
// 5 is claimed, the next mail gets 5 again.
void MailData::AddData(const std::string& title, const std::vector<CostItem::Data>& rewards,
                       const std::string& finishDate) {
    int id = 0;
    if (!datas.empty()) {
        id = std::max_element(datas.begin(), datas.end(),
                              [](const Data& a, const Data& b) { return a.id < b.id; })
                 ->id +
             1;
    }
    // Added before the alert is updated, so that the refresh can already count the new mail.
    datas.push_back({id, title, rewards, finishDate});
    // Also runs at a day change in battle: the red dot is refreshed only where the lock manager exists.
    EventTableFeedback::Current().UpdateAlert(ContentsCategory::MailBox, ContentsSubCategory::Main);
    SaveData(false, true);
}

std::vector<MailList::Data> MailData::GetDatas() const {
    std::vector<MailList::Data> list;
    for (const Data& mail : datas) {
        // sentDate is left empty on purpose: it marks the record as local, and GetRewardDatas then
        // answers localRewards.
        MailList::Data& shown = list.emplace_back();
        shown.inDate = std::to_string(mail.id);
        shown.title = mail.title;
        shown.expirationDate = mail.finishDate;
        for (const CostItem::Data& reward : mail.rewards)
            shown.items.push_back(MailList::Data::ItemOf(reward));
        // Kept beside the items because ItemOf can express only some reward kinds; crediting from
        // the items would lose the others.
        shown.localRewards = mail.rewards;
    }
    return list;
}

// A second call for the same mail answers false, which is what keeps its rewards from being
// credited twice.
bool MailData::ReceiveData(int id) {
    auto found = std::find_if(datas.begin(), datas.end(), [id](const Data& mail) { return mail.id == id; });
    if (found == datas.end())
        return false;
    datas.erase(found);
    SaveData(false, true);
    return true;
}

// Drops every mail without handing out anything, so the rewards must be taken from GetDatas
// beforehand.
void MailData::ReceiveAll() {
    datas.clear();
    SaveData(false, true);
}
