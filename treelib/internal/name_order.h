// The one order of names, inline, so that the search loops of the tree
// operations compare without a call per node. compareIgnoreCase is the
// same function for callers outside the library.
#ifndef TREELIB_INTERNAL_NAME_ORDER_H
#define TREELIB_INTERNAL_NAME_ORDER_H

#include <array>

namespace treelib::detail {

// Each byte value mapped to itself, except 'A'..'Z' to 'a'..'z'.
constexpr std::array<unsigned char, 256> makeFoldTable() noexcept {
    std::array<unsigned char, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        table[byte] = static_cast<unsigned char>((byte >= 'A' && byte <= 'Z') ? byte + ('a' - 'A') : byte);
    }
    return table;
}

inline constexpr std::array<unsigned char, 256> kFoldedBytes = makeFoldTable();

inline unsigned char foldedByte(char c) noexcept { return kFoldedBytes[static_cast<unsigned char>(c)]; }

// Negative, zero or positive as `a` sorts before, equal to or after `b`:
// the byte-wise order of the two names lower-cased, bytes unsigned, a
// proper prefix first. Folding each byte as it is read gives the order of
// comparing lower-cased copies without making them.
inline int compareFolded(const char* a, const char* b) noexcept {
    for (;; ++a, ++b) {  // NOLINT(*-pointer-arithmetic)
        const unsigned char left = foldedByte(*a);
        const unsigned char right = foldedByte(*b);
        if (left != right || left == '\0') {
            return static_cast<int>(left) - static_cast<int>(right);
        }
    }
}

}  // namespace treelib::detail

#endif  // TREELIB_INTERNAL_NAME_ORDER_H
