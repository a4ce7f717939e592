// A gate's type word as written ("nand", "dff", a called circuit's name):
// one shared copy per distinct word, so that a million gates, which have a
// handful of words among them, carry a pointer each instead of a string.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// An empty string to return by reference where a record has no text.
const std::string& empty_text();

class TypeWord {
public:
    TypeWord() = default;
    TypeWord(std::string_view word) : text_(shared_copy(word)) {}  // NOLINT: reads as a string
    TypeWord& operator=(std::string_view word)
    {
        text_ = shared_copy(word);
        return *this;
    }

    const std::string& str() const { return text_ ? *text_ : empty_text(); }
    operator const std::string&() const { return str(); }  // NOLINT: reads as a string
    operator std::string_view() const { return str(); }     // NOLINT: reads as a string
    const char* c_str() const { return str().c_str(); }
    std::size_t size() const { return str().size(); }
    bool empty() const { return str().empty(); }
    char operator[](std::size_t i) const { return str()[i]; }
    friend bool operator==(const TypeWord& a, std::string_view b) { return a.str() == b; }
    // In message text: "'" + g->ctype + "'".
    friend std::string operator+(std::string a, const TypeWord& b) { return a += b.str(); }

    // Drops every shared copy; only once no gate is left (between two
    // descriptions compiled in one process, whose words would pile up).
    static void forget_all();

private:
    // The shared copy of `word`, made on its first use; copies live as long
    // as the program.
    static const std::string* shared_copy(std::string_view word);

    const std::string* text_ = nullptr;
};
