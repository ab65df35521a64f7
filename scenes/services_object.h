#pragma once
// The services that survive scene loads: SoundController, MusicController, GameConfig and
// ButtonActionController. Every scene builder calls addSurvivingServices: the first instances live for
// the whole run, and the copies a later scene brings delete themselves.
namespace eng {
class World;
}

void addSurvivingServices(eng::World& world);
