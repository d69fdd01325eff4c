// Command-line options.
#include "shell/command_line.h"

#include "core/planner.h"

namespace shell {

using platform::scene::Kind;
using platform::scene::TextureMapping;

// The suffix test ignores case: "kueche.qpl" and "PLAN.VK3" count as plan files, while "PLAN.QPLX"
// does not.
bool isPlanFileArgument(const QString& argument) {
    return argument.endsWith(QLatin1String(".QPL"), Qt::CaseInsensitive) ||
           argument.endsWith(QLatin1String(".VK3"), Qt::CaseInsensitive);
}

QString planFileArgument(const QStringList& arguments) {
    for (const QString& a : arguments)
        if (isPlanFileArgument(a))
            return a;
    return {};
}

// The option word is the first argument that is not a plan file. For {"KUECHE.QPL",
// "profinoreflect"} it becomes "PROFINOREFLECT", which sets profi and noreflect. With no such
// argument the word stays empty and every option is false.
CommandLineOptions parseCommandLine(const QStringList& arguments) {
    QString first;
    for (const QString& a : arguments)
        if (!isPlanFileArgument(a)) {
            first = a.toUpper();
            break;
        }
    CommandLineOptions o;
    o.english = first.contains(QLatin1String("ENG"));
    o.profi = first.contains(QLatin1String("PROFI"));
    o.kiosk = first.contains(QLatin1String("KIOSK"));
    o.pflege = first.contains(QLatin1String("PFLEGE"));
    o.noreflect = first.contains(QLatin1String("NOREFLECT"));
    return o;
}

// Flags are only ever set here and never cleared. The english option is not read here.
void applyCommandLineOptions(core::Planner& p) {
    const CommandLineOptions o = parseCommandLine(p.arguments);
    if (o.profi)
        p.flagPROFI = true;
    if (o.kiosk)
        p.flagKIOSK = true;
    // PFLEGE also switches on PROFI, even when the option word does not contain PROFI.
    if (o.pflege) {
        p.flagPFLEGE = true;
        p.flagPROFI = true;
    }
    if (o.noreflect) {
        p.flagNOREFLECT = true;
        NOREFLECT(p);
    }
}

void NOREFLECT(core::Planner& p) {
    core::ControlState& plan = p.ui["viewerAUF"];
    const bool planVisible = plan.visible;
    // The plan view is hidden during the change and then given back its earlier visibility, rather
    // than being forced visible.
    plan.visible = false;
    plan.touch();
    for (int i = 0; i < p.matlibGLOBAL.count(); ++i)
        p.matlibGLOBAL.at(i).texture.mapping = TextureMapping::User;
    // Only direct children of GLScene1 that are boxes or spheres change; objects of other kinds
    // keep their mapping.
    for (int i = 0; i < p.GLScene1.count(); ++i) {
        platform::scene::SceneObject* o = p.GLScene1.child(i);
        if (o->kind() == Kind::Box || o->kind() == Kind::Sphere)
            o->material().own().texture.mapping = TextureMapping::User;
    }
    plan.visible = planVisible;
    plan.touch();
}

} // namespace shell
