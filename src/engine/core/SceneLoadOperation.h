#pragma once

namespace qr {

// Progress of a background scene load, read by a loading screen. Progress rises from 0 to 1 over
// the frames the load takes; the new scene is active from the frame IsDone() turns true.
class SceneLoadOperation {
 public:
  [[nodiscard]] float Progress() const { return _progress; }
  [[nodiscard]] bool IsDone() const { return _done; }

 private:
  friend class SceneManager;
  float _progress = 0.0f;
  bool _done = false;
};

}  // namespace qr
