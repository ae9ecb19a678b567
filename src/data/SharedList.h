#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace qr {

// A list that copies share. The game's content records are value records whose lists are
// reference-typed: copying a table into the active slot (currentActiveTriviaStruct), or a round
// into a Levels record, must not copy hundreds of texts, and every copy must see the same
// entries. So the elements live behind a std::shared_ptr, and a copy of the SharedList is a
// second handle on the same vector. A default-made list owns a fresh empty vector.
template <class T>
class SharedList {
 public:
  SharedList() : _items(std::make_shared<std::vector<T>>()) {}
  SharedList(std::initializer_list<T> items) : _items(std::make_shared<std::vector<T>>(items)) {}
  explicit SharedList(std::vector<T> items)
      : _items(std::make_shared<std::vector<T>>(std::move(items))) {}

  [[nodiscard]] std::size_t size() const { return _items->size(); }
  [[nodiscard]] int Count() const { return static_cast<int>(_items->size()); }
  [[nodiscard]] bool empty() const { return _items->empty(); }
  [[nodiscard]] T& operator[](std::size_t i) { return (*_items)[i]; }
  [[nodiscard]] const T& operator[](std::size_t i) const { return (*_items)[i]; }
  [[nodiscard]] auto begin() { return _items->begin(); }
  [[nodiscard]] auto end() { return _items->end(); }
  [[nodiscard]] auto begin() const { return _items->cbegin(); }
  [[nodiscard]] auto end() const { return _items->cend(); }
  void push_back(T value) { _items->push_back(std::move(value)); }
  void clear() { _items->clear(); }

  // The shared vector itself, for algorithms.
  [[nodiscard]] std::vector<T>& Items() { return *_items; }
  [[nodiscard]] const std::vector<T>& Items() const { return *_items; }
  // Whether two handles share one vector.
  [[nodiscard]] bool SharesWith(const SharedList& other) const { return _items == other._items; }

 private:
  std::shared_ptr<std::vector<T>> _items;
};

}  // namespace qr
