/*
 * Gives the world a name and a builder for the loading, home and info scenes, and leaves the play
 * and map scenes to their own register functions.
 */
#include "scenes/scene_registry.h"

#include "scenes/home_scene.h"
#include "scenes/info_scene.h"
#include "scenes/loading_scene.h"
#include "scenes/map_scene.h"
#include "scenes/play_scene.h"

namespace scenes {

void registerScenes(eng::World& world) {
  world.registerScene(kLoadingScene, buildLoadingScene);
  world.registerScene("HomeScene", buildHomeScene);
  world.registerScene("InfoScene", buildInfoScene);
  registerPlayScene(world);
  registerMapScenes(world);
}

}  // namespace scenes
