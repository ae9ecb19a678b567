#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qr {

// Values by object or library id while a stream is parsed. A save record has two or three of
// each, so a short list searched in order beats a hash map; a hostile stream with thousands
// moves to a hash map, so lookups never turn quadratic. Internal to the serialization module.
template <class V>
class NrbfIdIndex {
 public:
  explicit NrbfIdIndex(std::pmr::memory_resource* memory) : _list(memory), _map(memory) {}

  // False when the id is already there (the value is then left alone).
  bool Insert(int32_t id, V value) {
    if (Find(id)) return false;
    if (_map.empty() && _list.size() < kListMax) {
      _list.emplace_back(id, std::move(value));
      return true;
    }
    if (_map.empty()) {
      _map.reserve(2 * kListMax);
      for (auto& [k, v] : _list)
        _map.emplace(k, std::move(v));
      _list.clear();
    }
    _map.emplace(id, std::move(value));
    return true;
  }

  [[nodiscard]] const V* Find(int32_t id) const {
    for (const auto& [k, v] : _list) {
      if (k == id) return &v;
    }
    if (_map.empty()) return nullptr;
    auto it = _map.find(id);
    return it == _map.end() ? nullptr : &it->second;
  }

 private:
  static constexpr std::size_t kListMax = 16;
  std::pmr::vector<std::pair<int32_t, V>> _list;
  std::pmr::unordered_map<int32_t, V> _map;
};

}  // namespace qr
