// hint_page: renders a hint page from the game's own scenes. It starts the
// game headless in a stage, opens the named pop-up the way a tap would, lets
// it settle, and writes the middle of the screen (where pop-ups sit) as PNG.
//
//   build/tools/hint_page --stage Sample --save-dir /tmp/hp
//       --pop Room2/SafeCorner/SafePop --out assets/art/hints/Sample_Safe.png
//
// Options after the game's own: --pop PATH (scene path of a PopEvent, or of
// any object: the camera is then put over it, for puzzles in the room),
// --out FILE, --size N (square side in play-area units, default 150),
// --wait S (seconds after the stage loaded, default 1.5), --lit (the stage's
// darkness off, so a page taken in a dark room can be read), --mark PATH
// (repeatable: a red ring around that object, so the page shows what it is
// about), --mark-size N (the rings' radius in play-area units, default 11),
// --at PATH (the camera is put over that object first, so a pop-up of another
// room is drawn over its own room).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/CameraController.h"
#include "core/GameBoot.h"
#include "core/GameManager.h"
#include "engine/app/app.h"
#include "engine/app/options.h"
#include "engine/platform/image_io.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "stage/popups/PopEvent.h"

int main(int argc, char** argv) {
  std::string pop, out;
  float size = 150, wait = 1.5f;
  bool lit = false;
  std::vector<std::string> marks;
  std::string atPath;
  bool atDone = false;
  float markSize = 11;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    auto next = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "hint_page: %s needs a value\n", name);
        std::exit(2);
      }
      return argv[++i];
    };
    if (!std::strcmp(argv[i], "--pop")) pop = next("--pop");
    else if (!std::strcmp(argv[i], "--out")) out = next("--out");
    else if (!std::strcmp(argv[i], "--size")) size = std::stof(next("--size"));
    else if (!std::strcmp(argv[i], "--wait")) wait = std::stof(next("--wait"));
    else if (!std::strcmp(argv[i], "--lit")) lit = true;
    else if (!std::strcmp(argv[i], "--mark")) marks.push_back(next("--mark"));
    else if (!std::strcmp(argv[i], "--mark-size")) markSize = std::stof(next("--mark-size"));
    else if (!std::strcmp(argv[i], "--at")) atPath = next("--at");
    else rest.push_back(argv[i]);
  }
  if (pop.empty() || out.empty()) {
    std::fprintf(stderr, "hint_page: --pop PATH and --out FILE are needed\n");
    return 2;
  }
  rest.push_back(const_cast<char*>("--headless"));
  rt::ParseResult parsed = rt::ParseOptions(static_cast<int>(rest.size()), rest.data());
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "hint_page: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.stage.empty()) {
    std::fprintf(stderr, "hint_page: --stage ID is needed\n");
    return 2;
  }
  rt::App app(parsed.options);
  app.onBoot = GameBootOnStart;
  app.onExit = GameBootOnExit;
  app.storeValue = GameBootStoreValue;
  int result = 1;
  double stageSince = -1, popSince = -1;
  double now = 0;
  app.onFrame = [&](rt::App& a) {
    GameBootTick(a);
    now += 1.0 / 60;
    if (now > 60) {
      std::fprintf(stderr, "hint_page: the stage did not load within a minute\n");
      a.Quit(1);
      return;
    }
    GameManager* gm = GameManager::Instance();
    if (stageSince < 0) {
      if (gm && gm->gameState == GameManager::GameState::Stage && !gm->isLoading) stageSince = now;
      return;
    }
    if (popSince < 0) {
      if (now - stageSince < wait) return;
      if (!atPath.empty() && !atDone) {
        rt::GameObject* over = rt::World::Get().FindByPath(atPath);
        CameraController* cam = CameraController::Current();
        if (!over || !cam) {
          std::fprintf(stderr, "hint_page: no object at '%s'\n", atPath.c_str());
          a.Quit(1);
          return;
        }
        rt::Vec3 at = over->transform.Position();
        cam->SetCameraPosition({at.x, at.y, cam->Rig()->transform.Position().z});
        atDone = true;
        return;
      }
      rt::GameObject* go = rt::World::Get().FindByPath(pop);
      if (!go) {
        std::fprintf(stderr, "hint_page: no object at '%s'\n", pop.c_str());
        a.Quit(1);
        return;
      }
      if (PopEvent* p = go->GetComponent<PopEvent>()) {
        p->PopOn();
      } else if (CameraController* cam = CameraController::Current()) {
        rt::Vec3 at = go->transform.Position();
        rt::Vec3 c = cam->Rig()->transform.Position();
        cam->SetCameraPosition({at.x, at.y, c.z});
      }
      popSince = now;
      return;
    }
    if (now - popSince < 0.8) return;
    if (lit && gm)
      if (rt::LightingSystem* dark = gm->darknessLighting.Get()) dark->TurnOff();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    rt::Renderer::Get().SetAutoDraw(true);
    rt::Renderer::Get().DrawFrame();
    if (!rt::Renderer::Get().CaptureFrame(rgba, w, h)) {
      std::fprintf(stderr, "hint_page: could not capture the frame\n");
      a.Quit(1);
      return;
    }
    // The play area is 180 x 320; pop-ups sit in its middle.
    float scale = w / 180.0f;
    for (const std::string& path : marks) {
      rt::GameObject* target = rt::World::Get().FindByPath(path);
      rt::Camera* camera = rt::Camera::main();
      if (!target || !camera) {
        std::fprintf(stderr, "hint_page: no object to mark at '%s'\n", path.c_str());
        a.Quit(1);
        return;
      }
      // The middle of what is drawn, not the pivot (people and furniture stand on theirs).
      rt::Vec3 at = target->transform.Position();
      if (auto* r = target->GetComponent<rt::SpriteRenderer>(); r && r->sprite) {
        rt::Rect b = r->sprite->LocalBounds();
        rt::Vec3 sc = target->transform.LossyScale();
        at.x += (b.x + b.w / 2) * sc.x;
        at.y += (b.y + b.h / 2) * sc.y;
      }
      rt::Vec2 c = camera->WorldToScreenPoint(at);
      float radius = markSize * scale, band = 1.1f * scale;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          float d = std::fabs(std::hypot(x + 0.5f - c.x, y + 0.5f - c.y) - radius);
          if (d > band) continue;
          uint8_t* px = &rgba[(static_cast<size_t>(y) * w + x) * 4];
          bool rim = d > band - 0.5f * scale;  // a dark rim keeps the ring clear on light and dark ground
          px[0] = rim ? 0x2b : 0xff;
          px[1] = rim ? 0x20 : 0x3b;
          px[2] = rim ? 0x30 : 0x30;
          px[3] = 0xff;
        }
    }
    int side = std::min(w, static_cast<int>(std::lround(size * scale)));
    int x0 = (w - side) / 2, y0 = std::max(0, (h - side) / 2);
    side = std::min(side, h - y0);
    std::vector<uint8_t> crop(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
      std::memcpy(&crop[static_cast<size_t>(y) * side * 4], &rgba[(static_cast<size_t>(y0 + y) * w + x0) * 4],
                  static_cast<size_t>(side) * 4);
    std::string err;
    if (!rt::SavePng(out, crop.data(), side, side, err)) {
      std::fprintf(stderr, "hint_page: %s\n", err.c_str());
      a.Quit(1);
      return;
    }
    std::printf("hint_page: %s (%d x %d)\n", out.c_str(), side, side);
    result = 0;
    a.Quit(0);
  };
  int code = app.Run();
  return code != 0 ? code : result;
}
