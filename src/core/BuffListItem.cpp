// A buff line's view.
#include "core/BuffListItem.h"

#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/tables/StringArray.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"

// Fills the bound widgets of one buff row, skipping those that are absent, and builds its
// description in steps: the plain text first, then the StringArray row's filled text, with the
// plain text as the fallback.
std::string BuffListItem::Description(const BuffInfo& buff) {
    const std::string plain = TextManager::Get(buff.buff_desc);
    engine::Log::Info("{} | {} | {}", buff.buff_id, buff.buff_desc, plain);
    DataManager* store = DataManager::Current();
    const StringArray* table = store ? store->GetChart<StringArray>() : nullptr;
    const StringArrayInfo* row = table ? table->Get(buff.sringarray_id) : nullptr;
    engine::Log::Info("StringArray {} : {}", buff.sringarray_id, row ? "found" : "none");
    // This message is what gets logged when no row was found; with a row, TryGetBuffDesc receives
    // it as its error argument.
    std::string error = "no StringArray row " + std::to_string(buff.sringarray_id);
    if (row) {
        if (std::optional<std::string> text = row->TryGetBuffDesc(buff, error))
            return *text;
    }
    engine::Log::Info("Exception : {} | {}", error, buff.buff_id);
    return plain;
}

void BuffListItem::SetData(Record record) {
    ListItem<BuffListData>::SetData(record);
    if (!data)
        return;
    // A level above 0 wins over the row number: level 3 with idx 0 shows 3, level 0 with idx 2
    // shows 2.
    if (engine::Text* idx = idxText.get())
        idx->SetText(std::to_string(data->level > 0 ? data->level : data->idx));
    if (engine::Text* unlock = unlockText.get())
        unlock->SetText(std::to_string(data->unlockLevel));
    if (engine::Text* text = buffText.get())
        text->SetText(Description(data->info));
    if (engine::GameObject* lock = lockObj.get())
        lock->SetActive(data->isLock);
}
