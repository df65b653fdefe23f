#pragma once
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

// A record's arguments. Almost every call takes ten or fewer, held in the
// record itself: a recording of a large drawing then allocates nothing per
// record. Point lists longer than that go to the heap.
class TMetaArgs {
public:
    using value_type = int;
    using iterator = int*;
    using const_iterator = const int*;

    TMetaArgs() = default;
    TMetaArgs(std::initializer_list<int> values) { assign(values.begin(), values.size()); }
    TMetaArgs(const std::vector<int>& values) { assign(values.data(), values.size()); }
    TMetaArgs(const TMetaArgs& other) { assign(other.data(), other.size_); }
    TMetaArgs(TMetaArgs&& other) noexcept { take(other); }
    TMetaArgs& operator=(const TMetaArgs& other) {
        if (this != &other) assign(other.data(), other.size_);
        return *this;
    }
    TMetaArgs& operator=(TMetaArgs&& other) noexcept {
        if (this != &other) { release(); take(other); }
        return *this;
    }
    ~TMetaArgs() { release(); }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const int* data() const { return onHeap() ? heap_ : inline_; }
    int* data() { return onHeap() ? heap_ : inline_; }
    const int& operator[](size_t i) const { return data()[i]; }
    int& operator[](size_t i) { return data()[i]; }
    const int* begin() const { return data(); }
    const int* end() const { return data() + size_; }
    int* begin() { return data(); }
    int* end() { return data() + size_; }
    void reserve(size_t n);
    void push_back(int v) {
        if (size_ == capacity_) reserve(size_t(capacity_) * 2);
        data()[size_++] = v;
    }
    std::vector<int> Vector() const { return std::vector<int>(begin(), end()); }
    friend bool operator==(const TMetaArgs& a, const TMetaArgs& b) {
        return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(const TMetaArgs& a, const std::vector<int>& b) {
        return a.size_ == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    static constexpr uint32_t Inline = 10;
    void assign(const int* values, size_t n) {
        size_ = 0;
        reserve(n);
        std::copy(values, values + n, data());
        size_ = uint32_t(n);
    }
    bool onHeap() const { return capacity_ > Inline; }
    void take(TMetaArgs& other) {
        size_ = other.size_, capacity_ = other.capacity_;
        if (other.onHeap()) heap_ = other.heap_;
        else std::copy(other.inline_, other.inline_ + size_, inline_);
        other.size_ = 0, other.capacity_ = Inline;
    }
    void release() {
        if (onHeap()) delete[] heap_;
        size_ = 0, capacity_ = Inline;
    }
    uint32_t size_ = 0;
    uint32_t capacity_ = Inline;
    // The list in place while it fits, else on the heap: a record is walked
    // by the hundred thousand, and every byte of it costs.
    union {
        int* heap_;
        int inline_[Inline];
    };
};
