#pragma once

namespace qr {

class Engine;

// Feeds the engine's Input service into its EventSystem once per frame, in FramePhase::Input:
// the primary pointer's phase and position (and mouse hover while no button is down), the text
// typed this frame, Backspace / Return / Escape for a focused field; and it asks the Input
// service for text input while a field is focused. Installed by CanvasSystem::Of with the
// engine's first canvas; does nothing while there is no Input service.
class InputBridge {
 public:
  static void Pump(Engine& engine);
};

}  // namespace qr
