/*
 * Fills in three ready-made particle effects, each starting from the struct's defaults and
 * overriding just what differs. All three emit through bursts alone, since the steady rate stays
 * at zero, and none loops, so each effect plays once per Play.
 */
#include "engine/render/ParticleSettings.h"

namespace qr {

ParticleSettings ParticleSettings::Confetti() {
  ParticleSettings s;
  s.duration = 3.0f;
  s.startLifetime = {2.5f, 3.5f};
  s.startSpeed = {5.0f, 9.0f};
  s.startSize = {0.12f, 0.2f};
  s.startColors = {{1.0f, 0.33f, 0.42f, 1.0f}, {1.0f, 0.80f, 0.20f, 1.0f},
                   {0.30f, 0.78f, 1.0f, 1.0f}, {0.45f, 0.90f, 0.40f, 1.0f},
                   {0.75f, 0.45f, 1.0f, 1.0f}, {1.0f, 0.55f, 0.15f, 1.0f}};
  s.gravityModifier = 0.35f;
  s.drag = 1.2f;
  // 120 + 60 = 180 particles, below the cap of 300, so a replay over live pieces still has some
  // room.
  s.bursts = {{0.0f, 120}, {0.35f, 60}};
  s.shape = Shape::Cone;
  s.shapeAngle = 30.0f;
  s.shapeRadius = 0.3f;
  // Opaque until 80% of life: a piece living 2.5 s starts fading at 2.0 s.
  s.colorOverLifetime = {{0.0f, {1, 1, 1, 1}}, {0.8f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
  s.spinSpeed = {200.0f, 600.0f};
  s.maxParticles = 300;
  s.look = Look::Confetti;
  return s;
}

ParticleSettings ParticleSettings::Splash() {
  ParticleSettings s;
  s.duration = 0.6f;
  s.startLifetime = {0.5f, 0.9f};
  s.startSpeed = {3.0f, 6.0f};
  s.startSize = {0.12f, 0.3f};
  s.startColors = {{0.85f, 0.95f, 1.0f, 0.9f}, {0.55f, 0.82f, 1.0f, 0.9f}};
  s.gravityModifier = 1.2f;
  s.bursts = {{0.0f, 40}};
  s.shape = Shape::Cone;
  s.shapeAngle = 35.0f;
  s.shapeRadius = 0.4f;
  s.colorOverLifetime = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
  s.sizeOverLifetime = {1.0f, 0.5f};
  s.maxParticles = 120;
  return s;
}

ParticleSettings ParticleSettings::Poof() {
  ParticleSettings s;
  s.duration = 0.5f;
  s.startLifetime = {0.6f, 1.0f};
  s.startSpeed = {0.8f, 2.0f};
  s.startSize = {0.4f, 0.7f};
  s.startColors = {{1.0f, 1.0f, 1.0f, 0.85f}, {0.9f, 0.9f, 0.95f, 0.85f}};
  // Negative gravity lifts the puff gently, at about 0.49 units/s^2.
  s.gravityModifier = -0.05f;
  s.drag = 2.0f;
  s.bursts = {{0.0f, 24}};
  s.shape = Shape::Sphere;
  s.shapeRadius = 0.3f;
  s.colorOverLifetime = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
  // A particle starting at 0.5 grows from 0.3 to 0.9.
  s.sizeOverLifetime = {0.6f, 1.8f};
  s.spinSpeed = {-90.0f, 90.0f};
  s.maxParticles = 60;
  return s;
}

}  // namespace qr
