// The forbidden-word tree and the starring of a text.
#include "backend/ChatFilter.h"

// Stars forbidden words by walking a tree of characters. AddSlang lays each word down as a path
// from the root and marks its last node; words with the same beginning share nodes. Filter decodes
// the text once and tries MatchAt from successive positions. Both sides go through
// TextCharacters::Decode, so words and text are compared character by character exactly as
// decoded, with no folding of case.
ChatFilter::SlangNode* ChatFilter::SlangNode::AddChild(char32_t character) {
    std::unique_ptr<SlangNode>& child = m_Hash[character];
    if (!child)
        child = std::make_unique<SlangNode>();
    return child.get();
}

const ChatFilter::SlangNode* ChatFilter::SlangNode::FindChild(char32_t character) const {
    auto found = m_Hash.find(character);
    return found != m_Hash.end() ? found->second.get() : nullptr;
}

void ChatFilter::SlangFilter::AddSlang(const std::string& word) {
    if (word.empty())
        return;
    SlangNode* node = &m_IMPL.m_Root;
    for (const TextCharacters::Character& character : TextCharacters::Decode(word))
        node = node->AddChild(character.value);
    node->m_IsLeafNode = true;
}

int ChatFilter::SlangFilter::MatchAt(const std::vector<TextCharacters::Character>& text,
                                     std::size_t start) const {
    const SlangNode* node = &m_IMPL.m_Root;
    int matched = 0;
    // The walk goes on past a word's end in case a longer word follows. With the words "ab" and
    // "abcd", the text "abce" sets matched to 2 at b, then fails at e and answers 2.
    for (std::size_t i = start; i < text.size(); ++i) {
        node = node->FindChild(text[i].value);
        if (!node)
            break;
        if (node->IsLeafNode())
            matched = static_cast<int>(i - start + 1);
    }
    return matched;
}

int ChatFilter::SlangFilter::Match(const std::string& text) const {
    return MatchAt(TextCharacters::Decode(text), 0);
}

std::string ChatFilter::SlangFilter::Filter(const std::string& text) const {
    const std::vector<TextCharacters::Character> characters = TextCharacters::Decode(text);
    std::vector<bool> starred(characters.size(), false);
    std::size_t p = 0;
    while (p < characters.size()) {
        const int n = MatchAt(characters, p);
        if (n < 1) {
            ++p;
            continue;
        }
        for (int i = 0; i < n; ++i)
            starred[p + static_cast<std::size_t>(i)] = true;
        p += static_cast<std::size_t>(n);
    }
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (starred[i])
            result += '*';
        else
            result.append(text, characters[i].begin, characters[i].length);
    }
    return result;
}
