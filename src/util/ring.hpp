#pragma once
// A double-ended queue of at most N elements in storage of its own: pushing and popping at
// either end never allocates, so a list that turns over every frame costs the heap nothing.
// Pushing onto a full ring is a fault of the caller.
#include <array>
#include <cstddef>
#include <iterator>
#include <type_traits>

#include "util/panic.hpp"

namespace quillmoor::util {

template <typename T, std::size_t N>
class Ring {
public:
    template <bool Const>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const T&, T&>;
        using RingPointer = std::conditional_t<Const, const Ring*, Ring*>;

        Iterator() = default;
        Iterator(RingPointer ring, std::size_t index) : ring_(ring), index_(index) {}
        reference operator*() const { return (*ring_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

    private:
        RingPointer ring_ = nullptr;
        std::size_t index_ = 0;
    };

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    static constexpr std::size_t capacity() { return N; }

    // Element `i` counted from the front.
    T& operator[](std::size_t i) { return items_[(head_ + i) % N]; }
    const T& operator[](std::size_t i) const { return items_[(head_ + i) % N]; }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    T& back() { return (*this)[size_ - 1]; }
    const T& back() const { return (*this)[size_ - 1]; }

    void push_front(const T& item) {
        if (size_ == N) util::panic("Ring full");
        head_ = (head_ + N - 1) % N;
        items_[head_] = item;
        ++size_;
    }
    void push_back(const T& item) {
        if (size_ == N) util::panic("Ring full");
        items_[(head_ + size_) % N] = item;
        ++size_;
    }
    void pop_back() {
        if (size_ > 0) --size_;
    }

    Iterator<false> begin() { return {this, 0}; }
    Iterator<false> end() { return {this, size_}; }
    Iterator<true> begin() const { return {this, 0}; }
    Iterator<true> end() const { return {this, size_}; }

private:
    std::array<T, N> items_{};
    std::size_t head_ = 0;
    std::size_t size_ = 0;
};

}  // namespace quillmoor::util
