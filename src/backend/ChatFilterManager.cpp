// The forbidden-word filter's manager and its load hook.
#include "backend/ChatFilterManager.h"

#include "data/DataManager.h"
#include "data/tables/ForbiddenWordTable.h"

// Holds the filter across scene changes and fills it from the forbidden-word table through a load
// hook. InstallLoadHook must run before the store takes the table in, since AddSlang is reached
// from that hook; until then Filter returns its input.
void ChatFilterManager::Awake() {
    Singleton::Awake();
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void ChatFilterManager::AddSlang(const ForbiddenWordTable& table) {
    if (!slangFilter)
        slangFilter = std::make_unique<ChatFilter::SlangFilter>();
    for (const ForbiddenWordInfo& row : table.rows)
        slangFilter->AddSlang(row.val);
}

std::string ChatFilterManager::Filter(const std::string& text) const {
    return slangFilter ? slangFilter->Filter(text) : text;
}

void ChatFilterManager::InstallLoadHook(DataManager& store) {
    store.SetLoadHook(std::string("Chart.") + ForbiddenWordTable::kTableName,
                      [](DataManager& data, TableError& error) {
                          // A table that cannot be had fails the hook, with the reason left to
                          // error. A missing manager does not: the hook still succeeds and the
                          // words are not added.
                          ForbiddenWordTable* table = data.GetChart<ForbiddenWordTable>(&error);
                          if (!table)
                              return false;
                          if (ChatFilterManager* filter = ChatFilterManager::Instance())
                              filter->AddSlang(*table);
                          return true;
                      });
}
