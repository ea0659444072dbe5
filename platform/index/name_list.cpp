/*
 * Gives a NameList text of its own when it is built from plain names, and compares, copies out and
 * prints lists through their iterators, so that names and their order count but keys do not.
 */
#include "platform/index/name_list.h"

#include <algorithm>
#include <tuple>

namespace platform {
namespace {

template <typename Names>
std::pair<std::shared_ptr<const std::string>, std::vector<NameList::Entry>> ownCopy(
    const Names& names) {
  auto text = std::make_shared<std::string>();
  std::vector<NameList::Entry> entries;
  entries.reserve(names.size());
  for (std::string_view name : names) {
    // The offset is taken before the name is appended: "ab" and "c" get offsets 0 and 2. With key
    // size 0, key() gives an empty view.
    entries.push_back(
        {static_cast<std::uint32_t>(text->size()), static_cast<std::uint16_t>(name.size()), 0});
    *text += name;
  }
  return {std::move(text), std::move(entries)};
}

}  // namespace

NameList::NameList(const std::vector<std::string>& names) {
  std::tie(text_, entries_) = ownCopy(names);
}

NameList::NameList(std::initializer_list<std::string_view> names) {
  std::tie(text_, entries_) = ownCopy(names);
}

std::vector<std::string> NameList::strings() const {
  return {begin(), end()};
}

bool operator==(const NameList& a, const NameList& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool operator==(const NameList& a, const std::vector<std::string>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

std::ostream& operator<<(std::ostream& out, const NameList& list) {
  out << "{";
  // Becomes a comma after the first name; an empty list prints as { }, two names as { "a", "b" }.
  const char* separator = " ";
  for (std::string_view name : list) {
    out << separator << '"' << name << '"';
    separator = ", ";
  }
  return out << " }";
}

}  // namespace platform
