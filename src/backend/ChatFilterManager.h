// The game's one forbidden-word filter, filled from the forbidden-word table when the data store takes
// it in; the nickname check and the chat read it.
#pragma once

#include <memory>
#include <string>

#include "backend/ChatFilter.h"
#include "engine/Singleton.h"

class DataManager;
class ForbiddenWordTable;

class ChatFilterManager : public engine::Singleton<ChatFilterManager> {
public:
    // Created on the first word list added.
    std::unique_ptr<ChatFilter::SlangFilter> slangFilter;

    // Adds the val of every row.
    void AddSlang(const ForbiddenWordTable& table);
    // The text with its forbidden words starred; unchanged while there are no words.
    std::string Filter(const std::string& text) const;

    // The store hands every forbidden-word table it takes in to the live filter.
    static void InstallLoadHook(DataManager& store);

protected:
    void Awake() override;
};
