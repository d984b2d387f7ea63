// The forbidden-word filter: the words kept as paths of characters in a tree, and a text's forbidden
// words starred, one '*' per character, always matched against the text as the player wrote it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/TextCharacters.h"

class ChatFilter {
public:
    // One character of a word; its children continue the words that go on past it.
    class SlangNode {
    public:
        std::map<char32_t, std::unique_ptr<SlangNode>> m_Hash;
        // A word ends here.
        bool m_IsLeafNode = false;

        bool IsLeafNode() const { return m_IsLeafNode; }
        // The child under the character, created when there is none.
        SlangNode* AddChild(char32_t character);
        // The child under the character, or none.
        const SlangNode* FindChild(char32_t character) const;
    };

    class SlangFilter {
    public:
        // An empty word adds nothing.
        void AddSlang(const std::string& word);
        // The text with every forbidden word starred; after a match the scan goes on past it.
        std::string Filter(const std::string& text) const;
        // The length in characters of the longest word that starts the text (0: none).
        int Match(const std::string& text) const;

    private:
        struct Impl {
            SlangNode m_Root;
        };
        int MatchAt(const std::vector<TextCharacters::Character>& text, std::size_t start) const;

        Impl m_IMPL;
    };
};
