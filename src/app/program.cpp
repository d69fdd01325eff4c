// Program entry steps.
#include "app/program.h"

#include "app/handler_table.h"
#include "app/main_window.h"
#include "app/qt_language.h"
#include "app/qt_ui.h"
#include "app/start_screen_window.h"
#include "core/planner.h"
#include "app/viewer/gl_viewer.h"
#include "platform/render/program_binary_cache.h"
#include "platform/render/software_gl.h"
#include "platform/sysinfo/system_source.h"
#include "shell/command_line.h"
#include "shell/form_design.h"
#include "shell/main_setup.h"
#include "shell/shell.h"
#include "shell/start_screen.h"
#include "shell/start_texts.h"
#include "shell/system_report.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>

namespace app {

namespace {

std::unique_ptr<QtUi> designedUi() {
    auto ui = std::make_unique<QtUi>();
    shell::declareControls(ui->controls);
    return ui;
}

} // namespace

Program::Program(QStringList arguments)
    : ui_(designedUi()), planner_(std::make_unique<core::Planner>(*ui_, std::move(arguments))),
      shell_(std::make_unique<shell::Shell>(*planner_)) {}

Program::~Program() {
    // Widgets refer to the planner and the Ui: they go first.
    main_.reset();
    startScreen_.reset();
}

bool Program::start() {
    // 1. The screen must be wide enough.
    int width = screenWidth;
    if (width < 0 && QGuiApplication::primaryScreen())
        width = QGuiApplication::primaryScreen()->size().width();
    if (!shell::screenWideEnough(width)) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("MIRU Küchenplaner"), shell::screenTooNarrowMessage(),
                        QMessageBox::Ok);
        box.exec();
        return false;
    }

    // 2. Title and start screen, painted at once.
    core::Planner& p = *planner_;
    followLanguage(shell::parseCommandLine(p.arguments).english ? QStringLiteral("E") : QStringLiteral("D"));
    QtUi& ui = *ui_;
    shell::loadForm1Design(ui);
    startScreen_ = std::make_unique<StartScreenWindow>(ui);
    ui.dialogParent = startScreen_.get();
    {
        // The adapter's name needs an OpenGL context, and loading the driver
        // for it would hold the start screen back: the report is completed
        // once the screen shows.
        platform::sysinfo::MachineSource machine(false);
        shell::Form1FormCreate(p, machine);
    }
    QCoreApplication::setApplicationName(ui.controls["Application"].text);
    // The views' programs are kept as the driver's binaries between starts.
    platform::render::ProgramBinaryCache::setDirectory(
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("programs")));
    ui.binder.showState();
    startScreen_->centre();
    startScreen_->show();
    startScreen_->repaint();
    QCoreApplication::processEvents();
    if (p.terminateRequested)
        return false;
    {
        platform::sysinfo::MachineSource machine;
        core::ControlState& report = ui.controls["ListBox1"];
        report.items = shell::systemReportLines(machine);
        report.touch();
        ui.binder.showState();
        // The driver named in the report also decides whether the 3D view's
        // multisampling pays.
        try {
            GLViewer::setMultisamplingPays(!platform::render::isSoftwareRasteriser(machine.adapterName()));
        } catch (const platform::sysinfo::SysInfoError&) {
        }
    }

    // 3. The main window, built behind the start screen.
    shell::loadMainFmDesign(ui);
    main_ = std::make_unique<MainWindow>(ui, p, *shell_);
    registerHandlers(ui, p, *shell_, *main_);
    ui.binder.afterShow = [this] {
        followLanguage(planner_->curSPRACHE);
        if (main_)
            main_->sync();
    };
    ui.onCanvasText = [this](const core::CanvasText& text) {
        if (main_)
            main_->canvasText(text);
    };
    const auto checkViews = [this] {
        if (main_)
            main_->requestViewCheck();
    };
    ui.onViewChange = checkViews;
    ui.binder.afterHandler = checkViews;
    ui.binder.showAll();

    const bool ready = shell::FormCreate(*shell_);
    ui.binder.showState();
    startScreen_.reset();
    if (!ready)
        return false;
    ui.dialogParent = main_.get();
    main_->setToolTips(p.curSPRACHE == QLatin1String("D"));
    main_->show();
    ui.binder.showState();
    main_->sync();
    shell::openCommandLinePlan(*shell_);
    ui.binder.showState();
    main_->sync();
    return true;
}

} // namespace app
