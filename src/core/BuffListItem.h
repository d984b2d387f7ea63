// The row view of one buff line: its number (or the level it belongs to), its description filled from
// the buff's values, and the lock of a line not reached yet with the level that unlocks it.
#pragma once

#include "core/BuffList.h"
#include "core/ListItem.h"
#include "engine/Object.h"

namespace engine {
class Text;
}  // namespace engine

class BuffListItem : public ListItem<BuffListData> {
public:
    engine::ObjectRef<engine::Text> idxText;
    engine::ObjectRef<engine::Text> buffText;
    engine::ObjectRef<engine::GameObject> lockObj;
    engine::ObjectRef<engine::Text> unlockText;

    void SetData(Record record) override;

    // The line's description: the buff's text filled as its StringArray row says, or the plain text
    // (logged) when the buff has no such row or a placeholder has no value.
    static std::string Description(const BuffInfo& buff);
};
