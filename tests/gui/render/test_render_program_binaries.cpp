// Programs kept as the driver's binaries between contexts: compiled in a
// context aside, a second context loads what the first stored and draws the
// same picture; damaged or
// foreign files are compiled again and replaced; an unusable folder only
// costs the compile; the folder is kept to its size.
#include "render_test_support.h"

#include "platform/render/program_binary_cache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLVersionFunctionsFactory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rendertest;
using platform::render::ProgramBinaryCache;

namespace {

const QSize kSize(160, 120);

// An opaque box, a transparent one before it, a textured one, a shadow on a
// wall and a HUD text: scene programs with and without shadows, the shadow mask's, the
// depth program and the HUD's.
struct Stage {
    Dummy root;
    Camera* cam = nullptr;
    Stage() {
        auto* back = root.add<Box>();
        back->width = back->height = 120;
        back->depth = 2;
        back->setPosition({0, 0, -40});
        flat(*back, {1, 0, 0, 1});
        auto* pane = root.add<Box>();
        pane->width = pane->height = 50;
        pane->depth = 2;
        flat(*pane, {0, 0, 1, 0.5f});
        pane->material().own().blending = BlendingMode::Transparency;
        auto* panel = root.add<Box>();
        panel->width = panel->height = 30;
        panel->depth = 2;
        panel->setPosition({50, 30, 0});
        flat(*panel, {1, 1, 1, 1});
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(QColor(0, 200, 0));
        Texture& t = panel->material().own().texture;
        t.setImage(Picture(picture));
        t.mode = TextureMode::Modulate;
        // A caster before a wall under a spot light, its shadow darkening
        // the wall: the shadow maps' and the mask's programs.
        auto* volume = root.add<ShadowVolume>();
        auto* wall = volume->add<Box>();
        wall->width = wall->height = 60;
        wall->depth = 2;
        wall->setPosition({-45, -35, -30});
        flat(*wall, {0.8f, 0.8f, 0.8f, 1});
        auto* caster = volume->add<Box>();
        caster->width = caster->height = caster->depth = 12;
        caster->setPosition({-55, -45, -10});
        flat(*caster, {0.6f, 0.5f, 0.4f, 1});
        volume->addCaster(caster);
        auto* light = volume->add<Light>();
        light->style = Light::Style::Spot;
        light->spotCutOff = 60.0f;
        light->spotDirection = {0, 0, 1};
        light->diffuse = {0, 0, 0, 1};
        light->setPosition({-155, -105, 70});
        light->setDirection(glm::vec3(-55, -45, -10) - glm::vec3(-155, -105, 70));
        volume->addLight(light);
        volume->darkeningColor = {0, 0, 0, 0.5f};
        volume->mode = ShadowVolume::Mode::Darkening;
        auto* hud = root.add<HudText>();
        hud->text = QStringLiteral("42.0cm");
        hud->color = {1, 1, 0, 1};
        hud->setPosition({80, 20, 0});
        cam = lookAt(root, {0, 0, 300}, {0, 0, 0}, Camera::Style::Orthogonal, 0.5f);
    }
    // Drawn by a context of its own, so every program is made anew.
    QImage draw() {
        OffscreenRenderer renderer;
        EXPECT_TRUE(renderer.isValid()) << renderer.errorString().toStdString();
        return renderer.render(flatView(root, *cam), kSize);
    }
};

QStringList binaries(const QString& folder) { return QDir(folder).entryList({QStringLiteral("*.bin")}, QDir::Files); }

struct Folder {
    explicit Folder(const QString& path) { ProgramBinaryCache::setDirectory(path); }
    ~Folder() { ProgramBinaryCache::setDirectory({}); }
};

} // namespace

TEST(ProgramBinaries, ASecondContextLoadsWhatTheFirstCompiledAndDamagedFilesAreCompiledAgain) {
    offscreen(); // the application object
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Stage stage;
    const QImage compiled = stage.draw(); // no folder: compiled as ever
    // The shadow is on the wall: its programs are among those kept.
    EXPECT_LT(compiled.pixelColor(50, 85).red() + 60, compiled.pixelColor(25, 110).red());
    OffscreenRenderer probe;
    const Folder folder(dir.path());
    ASSERT_TRUE(probe.makeCurrent());
    if (!ProgramBinaryCache::usable(*QOpenGLVersionFunctionsFactory::get<platform::render::GL>(QOpenGLContext::currentContext())))
        GTEST_SKIP() << "the driver offers no program binaries";

    // Each program once, compiled aside and loaded from what was stored; the
    // set-up keeps one program more than this stage draws (the plain one).
    const auto cold = ProgramBinaryCache::counts();
    EXPECT_EQ(stage.draw(), compiled);
    const auto stored = ProgramBinaryCache::counts();
    const QStringList files = binaries(dir.path());
    const int drawn = stored.loaded - cold.loaded;
    EXPECT_GE(drawn, 6);
    EXPECT_EQ(stored.stored - cold.stored, files.size());
    EXPECT_EQ(files.size(), drawn + 1);
    EXPECT_GT(stored.asides, cold.asides);
    EXPECT_EQ(stored.refused, cold.refused);

    EXPECT_EQ(stage.draw(), compiled);
    const auto warm = ProgramBinaryCache::counts();
    EXPECT_EQ(warm.loaded - stored.loaded, drawn);
    EXPECT_EQ(warm.stored, stored.stored);
    EXPECT_EQ(warm.asides, stored.asides);
    EXPECT_EQ(warm.refused, stored.refused);

    // Damaged in three ways: cut short, another file's header on garbage,
    // nothing but the header.
    for (qsizetype i = 0; i < files.size(); ++i) {
        QFile file(QDir(dir.path()).filePath(files[i]));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QByteArray bytes = file.readAll();
        QByteArray damaged;
        if (i % 3 == 0)
            damaged = bytes.left(bytes.size() / 2);
        else if (i % 3 == 1)
            damaged = bytes.left(8) + QByteArray(bytes.size() - 8, '\x5a');
        else
            damaged = bytes.left(8);
        ASSERT_TRUE(file.resize(0));
        file.write(damaged);
    }
    EXPECT_EQ(stage.draw(), compiled);
    const auto recompiled = ProgramBinaryCache::counts();
    EXPECT_EQ(recompiled.refused - warm.refused, drawn);
    EXPECT_EQ(recompiled.stored - warm.stored, drawn);
    // Replaced by good ones.
    EXPECT_EQ(stage.draw(), compiled);
    EXPECT_EQ(ProgramBinaryCache::counts().loaded - recompiled.loaded, drawn);
    EXPECT_EQ(ProgramBinaryCache::counts().refused, recompiled.refused);
}

TEST(ProgramBinaries, AFolderThatCannotBeWrittenOnlyCostsTheCompile) {
    offscreen();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file where the folder should be.
    const QString blocked = QDir(dir.path()).filePath(QStringLiteral("programs"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Stage stage;
    const QImage compiled = stage.draw();
    const Folder folder(blocked);
    const auto before = ProgramBinaryCache::counts();
    EXPECT_EQ(stage.draw(), compiled);
    const auto after = ProgramBinaryCache::counts();
    EXPECT_EQ(after.stored, before.stored);
    EXPECT_EQ(after.loaded, before.loaded);
    // Once a binary could not be kept, nothing more is compiled aside.
    EXPECT_LE(after.asides - before.asides, 1);
    EXPECT_EQ(stage.draw(), compiled);
    EXPECT_EQ(ProgramBinaryCache::counts().asides, after.asides);
}

TEST(ProgramBinaries, TheFolderKeepsTheMostRecentlyUsedFew) {
    offscreen();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Old files of an earlier driver, more than the folder keeps.
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-30);
    for (int i = 0; i < ProgramBinaryCache::kMaxFiles + 20; ++i) {
        QFile stale(QDir(dir.path()).filePath(QStringLiteral("stale%1.bin").arg(i)));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("PLPB");
        stale.setFileTime(old.addSecs(i), QFileDevice::FileModificationTime);
    }
    const Folder folder(dir.path());
    const auto before = ProgramBinaryCache::counts();
    Stage stage;
    stage.draw();
    const int stored = ProgramBinaryCache::counts().stored - before.stored;
    if (stored == 0)
        GTEST_SKIP() << "the driver offers no program binaries";
    const QStringList kept = binaries(dir.path());
    EXPECT_LE(kept.size(), ProgramBinaryCache::kMaxFiles);
    EXPECT_EQ(kept.filter(QStringLiteral("stale")).size(), kept.size() - stored);
    // The stale files that stayed are the newest of them.
    EXPECT_TRUE(kept.contains(QStringLiteral("stale%1.bin").arg(ProgramBinaryCache::kMaxFiles + 19)));
    EXPECT_FALSE(kept.contains(QStringLiteral("stale0.bin")));
}
