// A sorted list of file names as views into the text of the folder index that listed them, with
// each name's folded key beside it, so that a listing of a hundred thousand files copies no name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class NameList {
 public:
  // Where one name and its key lie in the shared text: the key follows the name.
  struct Entry {
    std::uint32_t at;
    std::uint16_t nameSize;
    std::uint16_t keySize;
  };

  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    const_iterator(const NameList* list, std::size_t index) : list_(list), index_(index) {}
    std::string_view operator*() const { return (*list_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    const_iterator& operator--() {
      --index_;
      return *this;
    }
    const_iterator& operator+=(difference_type n) {
      index_ += static_cast<std::size_t>(n);
      return *this;
    }
    const_iterator operator+(difference_type n) const { return {list_, index_ + n}; }
    difference_type operator-(const const_iterator& other) const {
      return static_cast<difference_type>(index_) - static_cast<difference_type>(other.index_);
    }
    std::string_view operator[](difference_type n) const { return *(*this + n); }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }
    auto operator<=>(const const_iterator& other) const { return index_ <=> other.index_; }

   private:
    const NameList* list_ = nullptr;
    std::size_t index_ = 0;
  };
  using iterator = const_iterator;
  using value_type = std::string_view;
  using size_type = std::size_t;

  NameList() = default;
  // A list of its own names, in the order given (no key: the names are kept as they come).
  NameList(const std::vector<std::string>& names);  // NOLINT: a list of names is a name list
  NameList(std::initializer_list<std::string_view> names);
  NameList(std::shared_ptr<const std::string> text, std::vector<Entry> entries)
      : text_(std::move(text)), entries_(std::move(entries)) {}

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::string_view operator[](std::size_t index) const {
    const Entry& entry = entries_[index];
    return {text_->data() + entry.at, entry.nameSize};
  }
  // The name's folded key, as the index compared it.
  std::string_view key(std::size_t index) const {
    const Entry& entry = entries_[index];
    return {text_->data() + entry.at + entry.nameSize, entry.keySize};
  }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, entries_.size()}; }

  std::vector<std::string> strings() const;
  operator std::vector<std::string>() const { return strings(); }  // NOLINT: for tests and sets

  friend bool operator==(const NameList& a, const NameList& b);
  friend bool operator==(const NameList& a, const std::vector<std::string>& b);

 private:
  std::shared_ptr<const std::string> text_;
  std::vector<Entry> entries_;
};

std::ostream& operator<<(std::ostream& out, const NameList& list);

}  // namespace platform
