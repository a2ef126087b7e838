#include "config/CSPGeneral.h"

#include <QApplication>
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
#include "settings/Product.h"

namespace velmora {

namespace {

// The USGS page that describes the feeds the saver reads.
constexpr char kFeedPage[] = "https://earthquake.usgs.gov/earthquakes/feed/v1.0/geojson.php";
constexpr char kSystemsText[] = "for Linux desktops (X11)";

}  // namespace

CSPGeneral::CSPGeneral(const AppSettings& settings, std::string programFolder)
    : CPropertyPage(kGeneralPageTemplate, "cspgeneral.title"),
      settings_(settings),
      programFolder_(std::move(programFolder))
{
}

void CSPGeneral::OnInitPage()
{
    TranslateItems({1155, 1148, 1153, 1156, 1099});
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
    ItemAs<QLabel>(kSystemsLine)->setText(QString::fromUtf8(kSystemsText));
    auto* makerLink = ItemAs<HyperlinkLabel>(kMakerLink);
    makerLink->setText(platform::ToDisplayText(maker.site));
    makerLink->SetTarget(platform::ToDisplayText(maker.site));

    QObject::connect(ItemAs<QPushButton>(kCheckForUpdates), &QPushButton::clicked, this,
                     [this] { CheckForUpdates(); });
}

void CSPGeneral::CheckForUpdates()
{
    const QString title = TranslatedText("cspgeneral.const.newversiontitle", "Check for updates");
    const QString upToDate = TranslatedText("cspgeneral.const.nonewver", "Installed version is up to date.");
    const QString newer = TranslatedText("cspgeneral.const.newver",
                                         "A newer version is available.\r\nDo you want to download it now?");

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool available = CheckForNewerVersion(settings_, VersionsFileUrl(programFolder_));
    QApplication::restoreOverrideCursor();

    if (!available) {
        QMessageBox::information(this, title, upToDate, QMessageBox::Ok);
        return;
    }
    if (QMessageBox::information(this, title, newer, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        ShellOpen(platform::ToDisplayText(MakerInfo::Read(programFolder_).downloadPage));
}

}  // namespace velmora
