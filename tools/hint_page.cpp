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
// --wait S (seconds after the stage loaded, default 1.5), --after S (seconds
// the pop-up is open before the page is taken, default 0.8: longer for a
// close-up whose clue plays out over time), --lit (the stage's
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
#include "engine/app/script.h"
#include "engine/app/tap_target.h"
#include "engine/input/input.h"
#include "engine/app/app.h"
#include "engine/app/options.h"
#include "engine/platform/image_io.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/lighting.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "stage/popups/PopEvent.h"

namespace hint_page {

struct Page {
  std::string out;
  std::vector<std::string> marks;
  float markSize = 11;
  float size = 150;
};

struct Shot {
  std::string file;  // as the script's screenshot line names it
  Page page;
  bool taken = false;
};

// Draws the frame, rings the marked objects and writes the middle square.
bool TakePage(const Page& page, bool lit, std::string& err) {
  rt::LightingSystem* dark = nullptr;
  bool wasOn = false;
  if (GameManager* gm = GameManager::Instance(); lit && gm) dark = gm->darknessLighting.Get();
  if (dark) {
    wasOn = dark->IsOn();
    dark->TurnOff();
  }
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  // Drawn for this page only: a headless run draws no other frame.
  bool autoDraw = rt::Renderer::Get().AutoDraw();
  rt::Renderer::Get().SetAutoDraw(true);
  rt::Renderer::Get().DrawFrame();
  bool captured = rt::Renderer::Get().CaptureFrame(rgba, w, h);
  rt::Renderer::Get().SetAutoDraw(autoDraw);
  // A page taken mid-script leaves the darkness as the stage had it.
  if (dark) dark->SetOn(wasOn);
  if (!captured) {
    err = "could not capture the frame";
    return false;
  }
  // The play area is 180 x 320; pop-ups sit in its middle.
  float scale = w / 180.0f;
  for (const std::string& path : page.marks) {
    rt::GameObject* target = rt::World::Get().FindByPath(path);
    rt::Camera* camera = rt::Camera::main();
    if (!target || !camera) {
      err = "no object to mark at '" + path + "'";
      return false;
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
    float radius = page.markSize * scale, band = 1.1f * scale;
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
  int side = std::min(w, static_cast<int>(std::lround(page.size * scale)));
  int x0 = (w - side) / 2, y0 = std::max(0, (h - side) / 2);
  side = std::min(side, h - y0);
  std::vector<uint8_t> crop(static_cast<size_t>(side) * side * 4);
  for (int y = 0; y < side; ++y)
    std::memcpy(&crop[static_cast<size_t>(y) * side * 4], &rgba[(static_cast<size_t>(y0 + y) * w + x0) * 4],
                static_cast<size_t>(side) * 4);
  if (!rt::SavePng(page.out, crop.data(), side, side, err)) return false;
  std::printf("hint_page: %s (%d x %d)\n", page.out.c_str(), side, side);
  return true;
}

}  // namespace hint_page

int main(int argc, char** argv) {
  using hint_page::Page;
  using hint_page::Shot;
  std::string pop;
  Page single;
  float wait = 1.5f;
  float after = 0.8f;
  bool lit = false;
  std::string atPath, play, open;
  double openSince = -1;
  bool atDone = false;
  std::vector<Shot> shots;
  std::vector<char*> rest{argv[0]};
  for (int i = 1; i < argc; ++i) {
    auto next = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "hint_page: %s needs a value\n", name);
        std::exit(2);
      }
      return argv[++i];
    };
    // --mark, --mark-size and --size after a --shot are that shot's.
    Page& cur = shots.empty() ? single : shots.back().page;
    if (!std::strcmp(argv[i], "--pop")) pop = next("--pop");
    else if (!std::strcmp(argv[i], "--out")) single.out = next("--out");
    else if (!std::strcmp(argv[i], "--size")) cur.size = std::stof(next("--size"));
    else if (!std::strcmp(argv[i], "--wait")) wait = std::stof(next("--wait"));
    else if (!std::strcmp(argv[i], "--after")) after = std::stof(next("--after"));
    else if (!std::strcmp(argv[i], "--lit")) lit = true;
    else if (!std::strcmp(argv[i], "--mark")) cur.marks.push_back(next("--mark"));
    else if (!std::strcmp(argv[i], "--mark-size")) cur.markSize = std::stof(next("--mark-size"));
    else if (!std::strcmp(argv[i], "--at")) atPath = next("--at");
    else if (!std::strcmp(argv[i], "--play")) play = next("--play");
    else if (!std::strcmp(argv[i], "--open")) open = next("--open");
    else if (!std::strcmp(argv[i], "--shot")) {
      Shot s;
      s.file = next("--shot");
      s.page.out = next("--shot");
      shots.push_back(s);
    } else rest.push_back(argv[i]);
  }
  if (pop.empty() ? play.empty() : single.out.empty()) {
    std::fprintf(stderr, "hint_page: --pop PATH with --out FILE, or --play FILE, is needed\n");
    return 2;
  }
  if (!shots.empty() && play.empty()) {
    std::fprintf(stderr, "hint_page: --shot needs --play\n");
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
  // The page's own script, run here rather than by the app: the app quits when
  // its script ends, and pages are taken after it.
  rt::ScriptRunner script;
  if (!play.empty()) {
    std::string err;
    if (!script.Load(play, err)) {
      std::fprintf(stderr, "hint_page: %s\n", err.c_str());
      return 2;
    }
    script.hooks.tapPath = [](const std::string& path, std::string& e) {
      rt::Vec2 p;
      if (!rt::AimTap(path, p, e)) return false;
      rt::Input::InjectTap(p);
      return true;
    };
    script.hooks.tapAt = [](float x, float y) { rt::Input::InjectTap({x, y}); };
    script.hooks.drag = [](float x1, float y1, float x2, float y2, float s) {
      rt::Input::InjectDrag({x1, y1}, {x2, y2}, s);
    };
    script.hooks.back = [] { rt::Input::InjectBack(); };
    script.hooks.key = [](const std::string& name) { rt::Input::InjectKey(name); };
    script.hooks.pointer = [](float x, float y) { rt::Input::InjectPointer({x, y}); };
    script.hooks.storeValue = GameBootStoreValue;
    rt::App::AddSceneChecks();
    // Screenshots the pages do not ask for are skipped: the script is played for its pages.
    script.hooks.screenshot = [&shots, lit](const std::string& file, std::string& e) {
      for (Shot& s : shots)
        if (s.file == file) {
          if (!hint_page::TakePage(s.page, lit, e)) return false;
          s.taken = true;
        }
      return true;
    };
  }
  rt::App app(parsed.options);
  app.onBoot = GameBootOnStart;
  app.onExit = GameBootOnExit;
  app.storeValue = GameBootStoreValue;
  int result = 1;
  double stageSince = -1, popSince = -1;
  double now = 0;
  // --at: the camera over that object, once; a missing one ends the run.
  auto moveCameraOver = [&](rt::App& a) {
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
  };
  app.onFrame = [&](rt::App& a) {
    GameBootTick(a);
    now += 1.0 / 60;
    if (stageSince < 0 ? now > 60 : now - stageSince > 1800) {
      std::fprintf(stderr, stageSince < 0 ? "hint_page: the stage did not load within a minute\n"
                                          : "hint_page: the pages were not taken within half an hour\n");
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
      if (!open.empty() && openSince < 0) {
        // A pop-up of another room is opened over its own room.
        if (!atPath.empty() && !atDone) {
          moveCameraOver(a);
          return;
        }
        rt::GameObject* go = rt::World::Get().FindByPath(open);
        PopEvent* p = go ? go->GetComponent<PopEvent>() : nullptr;
        if (!p) {
          std::fprintf(stderr, "hint_page: no pop-up at '%s'\n", open.c_str());
          a.Quit(1);
          return;
        }
        p->PopOn();
        openSince = now;
        return;
      }
      if (openSince >= 0 && now - openSince < 0.8) return;
      if (!play.empty() && !script.Done()) {
        if (!script.Step(rt::World::Get().time.time) && script.Failed()) {
          std::fprintf(stderr, "hint_page: %s: %s\n", play.c_str(), script.FailureMessage().c_str());
          a.Quit(1);
        }
        return;
      }
      for (const Shot& s : shots)
        if (!s.taken) {
          std::fprintf(stderr, "hint_page: %s has no line 'screenshot %s'\n", play.c_str(), s.file.c_str());
          a.Quit(1);
          return;
        }
      if (pop.empty()) {
        result = 0;
        a.Quit(0);
        return;
      }
      if (!atPath.empty() && !atDone) {
        moveCameraOver(a);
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
    if (now - popSince < after) return;
    std::string err;
    if (!hint_page::TakePage(single, lit, err)) {
      std::fprintf(stderr, "hint_page: %s\n", err.c_str());
      a.Quit(1);
      return;
    }
    result = 0;
    a.Quit(0);
  };
  int code = app.Run();
  return code != 0 ? code : result;
}
