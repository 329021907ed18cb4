#include "AppLifetime.h"

#include "AppWindows.h"
#include "DeploySettings.h"
#include "FontSubstitutions.h"
#include "HsConfig.h"
#include "HsUserLoginManager.h"
#include "PfNames.h"
#include "QuitOnSignal.h"
#include "SingleInstance.h"
#include "uLogin.h"
#include "uLoginTips.h"
#include "uCardAndInfoPreview.h"
#include "uCardPreview.h"
#include "uMain.h"
#include "uStart.h"

#include <QApplication>
#include <QMessageBox>

#include <memory>

namespace {

// Positioning, the tray and the hotkey need X11: use xcb unless a platform was chosen.
void chooseX11Platform(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0)
            return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// The program-wide objects, created before any window and freed after the last one.
class TModules
{
public:
    TModules()
    {
        UserLoginManager = new THsUserLoginManager();
        TPfNames::Clear();
        HsConfig = new THsConfig();
        HsConfig->LoadConfig();
    }

    ~TModules()
    {
        // A refused write leaves the last good file; the program still ends normally.
        HsConfig->SaveConfig();
        delete HsConfig;
        HsConfig = nullptr;
        delete UserLoginManager;
        UserLoginManager = nullptr;
        TPfNames::Clear();
    }

    TModules(const TModules&) = delete;
    TModules& operator=(const TModules&) = delete;
};

bool checkSingleInstance()
{
    if (TSingleInstance::Acquire(QString::fromLatin1(TAppLifetime::InstanceName)))
        return true;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("运行提示"), QStringLiteral(" 卡匣已经运行中！"),
                    QMessageBox::Ok);
    box.exec();
    return false;
}

} // namespace

int TAppLifetime::Run(int argc, char** argv)
{
    chooseX11Platform(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mirvahs"));
    QApplication::setApplicationDisplayName(QStringLiteral("岚鹿卡匣"));
    // The main panel stays alive hidden and the start window may close: only an explicit
    // quit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutions();

    if (!checkSingleInstance())
        return 0;

    TDeploySettings::Current();
    TModules modules;
    TQuitOnSignal quitOnSignal;
    {
        TAppWindows& windows = AppWindows();
        auto main = std::make_unique<Tfrm_HsMain>();
        windows.frm_HsMain = main.get();
        auto start = std::make_unique<Tfrm_Start>();
        windows.frm_Start = start.get();
        // Creating the login window starts the automatic login of the marked account.
        auto login = std::make_unique<Tfrm_Login>();
        windows.frm_Login = login.get();
        auto loginTips = std::make_unique<Tfrm_LoginTips>();
        windows.frm_LoginTips = loginTips.get();
        auto cardPreview = std::make_unique<Tfrm_CardPrview>();
        windows.frm_CardPrview = cardPreview.get();
        auto cardAndInfoPreview = std::make_unique<Tfrm_CardAndInfoPreview>();
        windows.frm_CardAndInfoPreview = cardAndInfoPreview.get();
        cardAndInfoPreview->SetMainPanel(main.get());
        start->OnLoginRequested = [dialog = login.get()] { dialog->exec(); };

        main->hide();
        start->show();
        app.exec();

        windows = TAppWindows();
        cardAndInfoPreview.reset();
        cardPreview.reset();
        loginTips.reset();
        login.reset();
        start.reset();
        main.reset();
    }
    return 0;
}
