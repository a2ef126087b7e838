/*
 * Fills the About page's links, icon and maker texts once, and runs the version check without
 * blocking the dialog. CheckForUpdates starts a thread object whose callback posts
 * ShowVersionAnswer to the page's own thread, where the button is restored and the result shown. A
 * non-null check_ means that a check is running, and the callback itself never touches it.
 */
#include "config/CSPGeneral.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "config/MakerInfo.h"
#include "config/Translate.h"
#include "controls/HyperlinkLabel.h"
#include "controls/ShellOpen.h"
#include "platform/gui/DisplayText.h"
#include "resources/DialogTemplate.h"
#include "services/CheckForNewerVersion.h"
#include "services/VersionCheckThread.h"
#include "settings/Product.h"

namespace velmora {

namespace {

// The USGS page that describes the feeds the saver reads.
constexpr char kFeedPage[] = "https://earthquake.usgs.gov/earthquakes/feed/v1.0/geojson.php";

}  // namespace

CSPGeneral::CSPGeneral(const AppSettings& settings, std::string programFolder)
    : CPropertyPage(kGeneralPageTemplate, "cspgeneral.title"),
      settings_(settings),
      programFolder_(std::move(programFolder))
{
}

// Defined here because the header only forward-declares VersionCheckThread, and unique_ptr needs
// the complete type to delete it.
CSPGeneral::~CSPGeneral() = default;

void CSPGeneral::OnInitPage()
{
    TranslateItems({1037, 1155, 1148, 1153, 1156, 1099, 1162});
    const MakerInfo maker = MakerInfo::Read(programFolder_);

    ItemAs<HyperlinkLabel>(kTranslatorLink)
        ->SetTarget(TranslatedText("cspgeneral.st.translatedbyurl", maker.translationsPage));
    const QString feedPage = QString::fromLatin1(kFeedPage);
    ItemAs<HyperlinkLabel>(kFeedPageLink)->SetTarget(feedPage);
    ItemAs<HyperlinkLabel>(kUsgsLogoLink)->SetTarget(feedPage);

    auto* icon = ItemAs<QLabel>(kProgramIcon);
    icon->setPixmap(ProgramIcon().pixmap(icon->size()));
    ItemAs<QLabel>(kProductLine)->setText(QString::fromUtf8(velmora::kProductLine));
    ItemAs<QLabel>(kMakerNotice)->setText(platform::ToDisplayText(maker.notice));
    auto* makerLink = ItemAs<HyperlinkLabel>(kMakerLink);
    makerLink->setText(platform::ToDisplayText(maker.site));
    makerLink->SetTarget(platform::ToDisplayText(maker.site));

    QObject::connect(ItemAs<QPushButton>(kCheckForUpdates), &QPushButton::clicked, this,
                     [this] { CheckForUpdates(); });
}

void CSPGeneral::CheckForUpdates()
{
    // A second call while a check runs is ignored, so the page has at most one check at a time.
    if (check_)
        return;
    auto* button = ItemAs<QPushButton>(kCheckForUpdates);
    refocus_ = button->hasFocus();  // disabling it moves the focus on
    button->setEnabled(false);
    button->setCursor(Qt::BusyCursor);
    // The answer comes on the check's thread; the page takes it on its own.
    check_ =
        std::make_unique<VersionCheckThread>(settings_, VersionsFileUrl(programFolder_), [this](bool newer) {
            // Queued, so the answer waits for the event loop: check_ is assigned by then, even if
            // the callback comes before make_unique returns. Qt drops the pending call if the page
            // is destroyed first.
            QMetaObject::invokeMethod(
                this, [this, newer] { ShowVersionAnswer(newer); }, Qt::QueuedConnection);
        });
}

void CSPGeneral::ShowVersionAnswer(bool newer)
{
    // Ends the check before the message boxes, which run their own event loop, so
    // IsCheckingForUpdates is already false while they are open.
    check_.reset();
    auto* button = ItemAs<QPushButton>(kCheckForUpdates);
    button->unsetCursor();
    button->setEnabled(true);
    if (!window()->isVisible())
        return;  // the dialog has gone: nobody waits for the answer
    if (refocus_)
        button->setFocus();

    const QString title = TranslatedText("cspgeneral.const.newversiontitle", "Check for updates");
    if (!newer) {
        QMessageBox::information(
            this, title, TranslatedText("cspgeneral.const.nonewver", "Installed version is up to date."),
            QMessageBox::Ok);
        return;
    }
    const QString offer = TranslatedText("cspgeneral.const.newver",
                                         "A newer version is available.\r\nDo you want to download it now?");
    // Only Yes opens the page; the address is read afresh, since OnInitPage keeps no copy of the
    // maker's data.
    if (QMessageBox::information(this, title, offer, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        ShellOpen(platform::ToDisplayText(MakerInfo::Read(programFolder_).downloadPage), this);
}

}  // namespace velmora
