// Checks of resource names taken from table text.
#include "data/tables/ResourceName.h"

#include "engine/Log.h"

// Decides whether a table's resource name may be used as a catalogue key, and empties a name that
// fails. IsSafe applies the cheap prefix and character tests before it splits the name at '/';
// Refuse calls it and logs before clearing.
bool ResourceName::IsSafe(std::string_view name) {
    if (name.empty())
        return true;
    if (name.front() == '/')
        return false;
    if (name.size() >= 2 && name[1] == ':')
        return false;
    // Unsigned, so that bytes of 0x80 and above are not negative and mistaken for control
    // characters.
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '\\')
            return false;
    }
    // a ".." part anywhere: "..", "../x", "x/..", "x/../y"
    size_t start = 0;
    // For "x/.." the parts are "x" from 0 and ".." from 2, and the second is refused.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string_view::npos)
            slash = name.size();
        if (name.substr(start, slash - start) == "..")
            return false;
        start = slash + 1;
    }
    return true;
}

void ResourceName::Refuse(std::string& name, std::string_view table, int id, std::string_view column) {
    if (IsSafe(name))
        return;
    engine::Log::Error("{} row {} column {}: resource name refused", table, id, column);
    name.clear();
}
