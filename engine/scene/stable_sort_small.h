#pragma once
// A stable sort that needs no memory of its own (std::stable_sort asks the heap for a buffer). Insertion sort:
// for the short, nearly sorted lists sorted every frame (screen elements by depth, drawers, cameras).
#include <iterator>
#include <utility>

namespace engine {

template <class It, class Less>
void stableSortSmall(It first, It last, Less less) {
    if (first == last) return;
    for (It i = std::next(first); i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        for (; j != first && less(value, *std::prev(j)); --j) *j = std::move(*std::prev(j));
        *j = std::move(value);
    }
}

}  // namespace engine
