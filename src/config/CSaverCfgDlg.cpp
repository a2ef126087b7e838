#include "config/CSaverCfgDlg.h"

#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>

#include <algorithm>

#include "config/MakerInfo.h"
#include "config/Translate.h"
#include "controls/CSplashScreenEx.h"
#include "controls/HyperlinkLabel.h"
#include "controls/ShellOpen.h"
#include "lang/LangTable.h"
#include "platform/gui/DisplayText.h"
#include "resources/DialogTemplate.h"
#include "resources/ProgramIcon.h"
#include "settings/AppSettings.h"
#include "settings/Product.h"

namespace velmora {
namespace {

constexpr char kDefaultManual[] = "manual_en.html";

// The manual a language file names, as a file of the program folder: a name
// that would lead elsewhere gives the English manual.
std::string ManualFileName()
{
    const std::string name = LangTable::Instance().Text("csavercfgdlg.const.manual", kDefaultManual);
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
        return kDefaultManual;
    }
    return name;
}

}  // namespace

CSaverCfgDlg::CSaverCfgDlg(AppSettings& settings, std::string programFolder, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      programFolder_(std::move(programFolder)),
      form_(kConfigDialogTemplate, this),
      sheet_(this),
      general_(settings, programFolder_),
      settingsPage_(settings, programFolder_),
      map_(settings),
      events_(settings),
      connection_(settings)
{
    Initialise();
}

void CSaverCfgDlg::Initialise()
{
    setFixedSize(form_.Size());
    setWindowTitle(TranslatedText("csavercfgdlg.title", kConfigDialogTemplate.caption));
    TranslateItem(form_, kOk, "csavercfgdlg.bt.idok");
    TranslateItem(form_, kCancel, "csavercfgdlg.bt.idcancel");
    TranslateItem(form_, kHelp, "csavercfgdlg.bt.help");
    setWindowIcon(ProgramIcon());
    // The window always carries the product's name and version.
    setWindowTitle(QString::fromUtf8(kProductLine));

    const MakerInfo maker = MakerInfo::Read(programFolder_);
    auto* makerLink = form_.ItemAs<HyperlinkLabel>(kMakerLink);
    makerLink->setText(platform::ToDisplayText(maker.notice));
    makerLink->SetTarget(platform::ToDisplayText(maker.site));

    AddPage(general_, general_);
    AddPage(settingsPage_, settingsPage_);
    AddPage(map_, map_);
    AddPage(events_, events_);
    AddPage(connection_, connection_);
    PlaceSheet();

    for (int index = 0; index < binderCount_; ++index) {
        sheet_.setCurrentIndex(index);
        pages_[index]->Activate();
        sheet_.setTabText(index, pages_[index]->Caption());
    }
    sheet_.setCurrentIndex(0);
    for (int index = 0; index < binderCount_; ++index) {
        binders_[index]->Load();
    }

    SetKeyboardOrder();

    connect(form_.ItemAs<QPushButton>(kOk), &QPushButton::clicked, this, &CSaverCfgDlg::OnOk);
    connect(form_.ItemAs<QPushButton>(kCancel), &QPushButton::clicked, this, &QDialog::reject);
    connect(form_.ItemAs<QPushButton>(kHelp), &QPushButton::clicked, this, &CSaverCfgDlg::OnHelp);
}

void CSaverCfgDlg::AddPage(CPropertyPage& page, COptionBinder& binder)
{
    sheet_.addTab(&page, page.Caption());
    pages_[binderCount_] = &page;
    binders_[binderCount_] = &binder;
    ++binderCount_;
}

// Tab runs through the open page's controls in template order, then the
// buttons and the maker link, then the tabs. Ctrl+Tab and Ctrl+PgDn (with
// Shift, or PgUp: backwards) turn the pages wherever the focus is; F1 is Help.
void CSaverCfgDlg::SetKeyboardOrder()
{
    std::vector<QWidget*> order{sheet_.tabBar()};
    for (int index = 0; index < binderCount_; ++index) {
        const std::vector<QWidget*> controls = pages_[index]->Controls();
        order.insert(order.end(), controls.begin(), controls.end());
    }
    order.insert(order.end(), form_.Controls().begin(), form_.Controls().end());
    for (std::size_t index = 1; index < order.size(); ++index) {
        QWidget::setTabOrder(order[index - 1], order[index]);
    }

    const auto onKeys = [this](std::initializer_list<QKeySequence> keys, auto action) {
        for (const QKeySequence& key : keys) {
            connect(new QShortcut(key, this), &QShortcut::activated, this, action);
        }
    };
    onKeys({QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
           [this] { StepPage(1); });
    // Shift turns Tab into Backtab before shortcuts see it.
    onKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
           [this] { StepPage(-1); });
    onKeys({QKeySequence(Qt::Key_F1)}, [this] { OnHelp(); });
}

void CSaverCfgDlg::StepPage(int step)
{
    const int count = sheet_.count();
    sheet_.setCurrentIndex((sheet_.currentIndex() + step + count) % count);
}

// The sheet starts where the template's frame control stands, reaches as far
// right of the dialog as the frame stands from the left, and is as high as a
// page (they all share one size) under the tabs, but ends above the buttons.
void CSaverCfgDlg::PlaceSheet()
{
    const QPoint origin = form_.Item(kSheetFrame)->pos();
    const int tabHeight = sheet_.tabBar()->sizeHint().height();
    const int frame = 2 * sheet_.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int buttonsTop = form_.Item(kOk)->y();
    const int height =
        std::min(general_.sizeHint().height() + tabHeight + frame, buttonsTop - 2 * origin.y());
    sheet_.setGeometry(origin.x(), origin.y(), width() - 2 * origin.x(), height);
    sheet_.setFocusPolicy(Qt::TabFocus);
}

void CSaverCfgDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!splashShown_) {
        splashShown_ = true;
        // The dialog opens on the first control of the open page.
        if (QWidget* first = pages_[sheet_.currentIndex()]->FirstTabStop())
            first->setFocus(Qt::TabFocusReason);
        if (settings_.GetBool(setting::kShowSplash)) {
            CSplashScreenEx::ShowProductSplash(this);
        }
    }
}

void CSaverCfgDlg::OnOk()
{
    std::string message;
    for (int index = 0; index < binderCount_; ++index) {
        if (!binders_[index]->Validate(message)) {
            QMessageBox::critical(this, TranslatedText("csavercfgdlg.const.validaterrortitle", "Error"),
                                  platform::ToDisplayText(message));
            return;
        }
    }
    for (int index = 0; index < binderCount_; ++index) {
        binders_[index]->Store();
    }
    settings_.SaveSettings();
    accept();
}

void CSaverCfgDlg::OnHelp()
{
    ShellOpen(platform::ToDisplayText(programFolder_ + ManualFileName()), this);
}

}  // namespace velmora
