// Frame time of the 3D view at 1024×730, off-screen, for a kitchen of 60
// cabinets of 15 textured parts each in a textured room, lit like the
// planner (main spot, second spot, headlight on the camera, fill light), with
// and without darkening shadows.  Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/render/bench_render
#include "platform/render/offscreen_renderer.h"
#include "platform/render/program_binary_cache.h"
#include "platform/scene/shadow_volume.h"
#include "platform/scene/tessellation.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cmath>
#include <memory>

using namespace platform::scene;
using namespace platform::render;

namespace {

QImage woodPicture(QColor base, int seed) {
    QImage image(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const double grain = std::sin((x + seed) * 0.11 + std::sin(y * 0.05) * 3.0) * 0.5 + 0.5;
            image.setPixelColor(x, y, base.darker(100 + static_cast<int>(grain * 25)));
        }
    return image;
}

std::shared_ptr<const platform::media::MeshData> boxMesh(float w, float h, float d) {
    Box b;
    b.width = w;
    b.height = h;
    b.depth = d;
    auto data = std::make_shared<platform::media::MeshData>();
    data->objects.push_back(tessellate(b));
    data->min = {-w / 2, -h / 2, -d / 2};
    data->max = {w / 2, h / 2, d / 2};
    return data;
}

struct Kitchen {
    Dummy root;
    MaterialLibrary library;
    ShadowVolume* volume = nullptr;
    Camera* cam3D = nullptr;
    Dummy* pivot = nullptr;
    std::vector<SceneObject*> parts;

    Kitchen() {
        const char* names[] = {"KORPUS", "FRONT", "APL", "SOCKEL", "BODEN", "WAND"};
        const QColor colours[] = {QColor(230, 225, 210), QColor(150, 90, 60), QColor(90, 90, 95), QColor(60, 60, 60),
                                  QColor(180, 150, 110), QColor(235, 230, 220)};
        for (int i = 0; i < 6; ++i) {
            Material& m = library.add(names[i]);
            m.texture.setImage(woodPicture(colours[i], i * 37));
            m.texture.mode = TextureMode::Modulate;
            m.front.ambient = {0.3f, 0.3f, 0.3f, 1};
        }
        Material& ref = library.add("FRONTREF");
        QImage flare(128, 128, QImage::Format_RGB32);
        flare.fill(QColor(20, 20, 24));
        ref.texture.setImage(flare);
        ref.texture.mapping = TextureMapping::SphereMap;
        ref.blending = BlendingMode::Additive;
        library.find("FRONT")->texture2Name = "FRONTREF";

        volume = root.add<ShadowVolume>();
        volume->darkeningColor = {0, 0, 0, 0.25f};
        auto* room = volume->add<Dummy>();
        const float W = 900, D = 900, H = 250;
        auto* floor = room->add<Box>();
        floor->width = W;
        floor->depth = D;
        floor->height = 1;
        floor->faces = Box::PosY;
        floor->setPosition({W / 2, -0.5f, D / 2});
        floor->material().setLibraryReference(&library, "BODEN");
        struct Wall {
            glm::vec3 centre, size;
            unsigned face;
        } walls[] = {{{W / 2, H / 2, -7.5f}, {W, H, 15}, Box::PosZ},
                     {{W / 2, H / 2, D + 7.5f}, {W, H, 15}, Box::NegZ},
                     {{-7.5f, H / 2, D / 2}, {15, H, D}, Box::PosX},
                     {{W + 7.5f, H / 2, D / 2}, {15, H, D}, Box::NegX}};
        for (const Wall& w : walls) {
            auto* b = room->add<Box>();
            b->width = w.size.x;
            b->height = w.size.y;
            b->depth = w.size.z;
            b->faces = w.face;
            b->setPosition(w.centre);
            b->material().setLibraryReference(&library, "WAND");
        }

        // 60 cabinets along the four walls, 15 parts each.
        const auto side = boxMesh(1.8f, 72, 56), shelf = boxMesh(56.4f, 1.8f, 54), back = boxMesh(56.4f, 72, 0.8f),
                   door = boxMesh(59.6f, 71.6f, 1.9f), top = boxMesh(60, 3.8f, 60), plinth = boxMesh(60, 10, 1.6f),
                   handle = boxMesh(12, 1.2f, 2.5f), leg = boxMesh(3, 10, 3);
        auto* articles = room->add<Dummy>();
        for (int i = 0; i < 60; ++i) {
            auto* article = articles->add<Dummy>();
            const int wall = i / 15, slot = i % 15;
            const float along = 30 + 60.0f * static_cast<float>(slot);
            const glm::vec3 positions[] = {{along, 0, 30}, {W - along, 0, D - 30}, {30, 0, D - along}, {W - 30, 0, along}};
            const float turns[] = {0, 180, 90, -90};
            article->setPosition(positions[wall]);
            article->setTurnAngle(turns[wall]);
            auto part = [&](const std::shared_ptr<const platform::media::MeshData>& mesh, glm::vec3 at, const char* mat) {
                auto* p = article->add<FreeForm>();
                p->setMesh(mesh);
                p->setPosition(at);
                p->material().setLibraryReference(&library, mat);
                volume->addCaster(p);
                parts.push_back(p);
            };
            part(side, {-29.1f, 46, 0}, "KORPUS");
            part(side, {29.1f, 46, 0}, "KORPUS");
            part(shelf, {0, 10.9f, 0}, "KORPUS");
            part(shelf, {0, 46, 0}, "KORPUS");
            part(shelf, {0, 81.1f, 0}, "KORPUS");
            part(back, {0, 46, -27.6f}, "KORPUS");
            part(door, {0, 46, 29}, "FRONT");
            part(top, {0, 84, 1}, "APL");
            part(plinth, {0, 5, 22}, "SOCKEL");
            part(handle, {0, 75, 31}, "APL");
            for (float lx : {-26.0f, 26.0f})
                for (float lz : {-24.0f, 18.0f})
                    part(leg, {lx, 5, lz}, "SOCKEL");
            part(shelf, {0, 28, -5}, "KORPUS");
        }

        // Lights as in the planner.
        auto* shadowPivot = volume->add<Dummy>();
        shadowPivot->visible = false;
        shadowPivot->setPosition({450, 500, 450});
        auto* camShadow = shadowPivot->add<Camera>();
        camShadow->setPosition({0, 0, 0.1f});
        camShadow->setPitchAngle(-60);
        auto* sun = camShadow->add<Light>();
        sun->style = Light::Style::Spot;
        sun->spotCutOff = 40;
        sun->ambient = {1, 1, 1, 1};
        sun->diffuse = {0.5f, 0.5f, 0.5f, 1};
        sun->spotDirection = {0, 0, 1};
        auto* housing = room->add<Sphere>();
        housing->radius = 0.1f;
        housing->setPosition({450, 250, 450});
        auto* spot = housing->add<Light>();
        spot->style = Light::Style::Spot;
        spot->spotCutOff = 30;
        spot->spotExponent = 1;
        spot->diffuse = {0.5f, 0.5f, 0.5f, 1};
        spot->spotDirection = {0, -1, -1};
        spot->setPosition({0, 50, 0});
        auto* fill = room->add<Light>();
        fill->style = Light::Style::Parallel;
        fill->diffuse = {0.32f, 0.32f, 0.32f, 1};
        fill->spotDirection = {0, -1, 0};
        pivot = root.add<Dummy>();
        pivot->visible = false;
        // Outside the room's open corner, so that all 60 cabinets are in view.
        pivot->setPosition({1350, 520, 1350});
        pivot->setDirection({0.707f, 0, 0.707f});
        cam3D = pivot->add<Camera>();
        cam3D->focalLength = 60;
        cam3D->depthOfView = 10000;
        cam3D->setPosition({0, 0, 0.1f});
        cam3D->setDirection({0, 0, -1});
        cam3D->setPitchAngle(-22);
        auto* headlight = cam3D->add<Light>();
        headlight->diffuse = {0.9f, 0.9f, 0.9f, 1};
        headlight->setPosition({100, 50, -50});
        for (Light* l : {spot, sun, headlight})
            volume->addLight(l);
    }

    View view() {
        View v;
        v.root = &root;
        v.camera = cam3D;
        v.settings.ambient = {1, 1, 1, 1};
        v.settings.library = &library;
        return v;
    }
};

// Both live to the end of the process on purpose: the benchmark main owns no teardown hook.
QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "bench_render";
    static char* argv[] = {name, nullptr};
    static auto* app = new QGuiApplication(argc, argv);
    return *app;
}

OffscreenRenderer& renderer() {
    application();
    static auto* r = new OffscreenRenderer();
    return *r;
}

const QSize kSize(1024, 730);

// Processor time of the whole process (the software rasteriser's threads
// included), which says more than wall time on a shared machine.
double processMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
            static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3);
}

enum Case { NoShadows, ShadowsStill, ShadowsCameraMoving, ShadowsAllMoving };

void frame(benchmark::State& state) {
    const auto mode = static_cast<Case>(state.range(0));
    OffscreenRenderer& r = renderer();
    if (!r.isValid()) {
        state.SkipWithError(r.errorString().toStdString().c_str());
        return;
    }
    Kitchen k;
    k.volume->mode = mode == NoShadows ? ShadowVolume::Mode::Off : ShadowVolume::Mode::Darkening;
    View view = k.view();
    view.settings.samples = static_cast<int>(state.range(1));
    r.draw(view, kSize); // uploads and shader variants
    r.draw(view, kSize);
    const FrameStats before = r.renderer().lastFrame();
    long long layers = 0;
    int n = 0;
    const double cpuStart = processMs();
    for (auto _ : state) {
        if (mode == ShadowsCameraMoving || mode == ShadowsAllMoving)
            k.pivot->setTurnAngle(k.pivot->turnAngle() + (n % 2 ? 0.5f : -0.5f)); // the headlight moves with the camera
        if (mode == ShadowsAllMoving) {
            SceneObject* part = k.parts[static_cast<size_t>(n % 900)];
            part->setPositionY(part->position().y + (n % 2 ? 0.01f : -0.01f));
        }
        r.draw(view, kSize);
        layers += r.renderer().lastFrame().shadowLayersRendered;
        ++n;
    }
    state.counters["cpu_ms/frame"] = (processMs() - cpuStart) / std::max(n, 1);
    const FrameStats& last = r.renderer().lastFrame();
    state.counters["draws"] = last.drawCalls;
    state.counters["shadowLayers/frame"] = static_cast<double>(layers) / std::max(n, 1);
    state.counters["uploads"] = static_cast<double>(last.textureUploads - before.textureUploads +
                                                    last.meshUploads - before.meshUploads);
}

// The 3D viewer on a software rasteriser: the view asks for two samples, its
// target has none, so still frames are smoothed in screen space.  Cases:
// still (smoothed every frame) or the camera turning (never smoothed), with
// shadows off or on.
void smoothed(benchmark::State& state) {
    const bool moving = state.range(0) != 0;
    const bool shadows = state.range(1) != 0;
    OffscreenRenderer& r = renderer();
    if (!r.isValid() || !r.makeCurrent()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    Kitchen k;
    k.volume->mode = shadows ? ShadowVolume::Mode::Darkening : ShadowVolume::Mode::Off;
    View view = k.view();
    view.settings.samples = 2;
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    format.setInternalTextureFormat(GL_RGBA8);
    QOpenGLFramebufferObject target(kSize, format);
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    Renderer& renderer = r.renderer();
    auto draw = [&] {
        renderer.render(*view.root, *view.camera, view.settings, kSize, target.handle());
        f->glFinish();
    };
    draw();
    draw();
    int n = 0, smoothedFrames = 0;
    const double cpuStart = processMs();
    for (auto _ : state) {
        if (moving)
            k.pivot->setTurnAngle(k.pivot->turnAngle() + (n % 2 ? 0.5f : -0.5f));
        draw();
        smoothedFrames += renderer.lastFrame().edgesSmoothed;
        ++n;
    }
    state.counters["cpu_ms/frame"] = (processMs() - cpuStart) / std::max(n, 1);
    state.counters["smoothed"] = static_cast<double>(smoothedFrames) / std::max(n, 1);
}

void readBack(benchmark::State& state) {
    OffscreenRenderer& r = renderer();
    Kitchen k;
    r.draw(k.view(), kSize);
    for (auto _ : state)
        benchmark::DoNotOptimize(r.grab());
}

// A new context's first frame of the kitchen (no shadows): the programs
// compiled in that context as without a binary folder (0), loaded from kept
// binaries (1), or compiled in a context aside into an empty folder and
// loaded from there (2, a first start).  heap_MiB: the heap in use with the
// context alive, against before it was made; it holds what compiling leaves
// only while no other context has compiled (this benchmark runs first).
void firstFrame(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    application();
    Kitchen k;
    const View view = k.view();
    QTemporaryDir kept;
    if (mode == 1) {
        ProgramBinaryCache::setDirectory(kept.path());
        OffscreenRenderer().draw(view, kSize);
    }
    double heapMiB = 0;
    for (auto _ : state) {
        QTemporaryDir empty;
        ProgramBinaryCache::setDirectory(mode == 0 ? QString() : mode == 1 ? kept.path() : empty.path());
        const size_t before = mallinfo2().uordblks;
        OffscreenRenderer r;
        r.draw(view, kSize);
        heapMiB = (static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before)) / (1024.0 * 1024.0);
    }
    ProgramBinaryCache::setDirectory({});
    state.counters["heap_MiB"] = heapMiB;
}

} // namespace

BENCHMARK(firstFrame)->Name("first_frame_new_context")->Arg(0)->Arg(1)->Arg(2)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
// Arguments: case, multisampling (0 or 4 samples).
BENCHMARK(frame)->Name("frame3D/no_shadows")->Args({NoShadows, 0})->Args({NoShadows, 2})->Args({NoShadows, 4})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(frame)->Name("frame3D/shadows_still")->Args({ShadowsStill, 0})->Args({ShadowsStill, 2})->Args({ShadowsStill, 4})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(frame)->Name("frame3D/shadows_camera_moving")->Args({ShadowsCameraMoving, 0})->Args({ShadowsCameraMoving, 4})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(frame)->Name("frame3D/shadows_all_recomputed")->Args({ShadowsAllMoving, 0})->Args({ShadowsAllMoving, 4})->Unit(benchmark::kMillisecond)->UseRealTime();
// Arguments: camera moving, shadows.
BENCHMARK(smoothed)->Name("frame3D/smoothed")->Args({0, 0})->Args({1, 0})->Args({0, 1})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(readBack)->Name("readback_1024x730")->Unit(benchmark::kMillisecond)->UseRealTime();
