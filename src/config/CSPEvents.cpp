/*
 * Edits the feed source, refresh rate, order, marker colours and base size, copying them from the
 * settings in Load and back in Store. OnInitPage binds the three lists, and the other methods work
 * through those bindings. The chosen source decides both whether the address field is enabled and
 * whether Validate looks at the address. ForceUpdate, and Store when the address has changed,
 * clear the time of the last download so that the feed is fetched again.
 */
#include "config/CSPEvents.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

#include "config/Translate.h"
#include "controls/CColourPicker.h"
#include "lang/LangTable.h"
#include "platform/AsciiText.h"
#include "quake/FdsnQuery.h"
#include "resources/DialogTemplate.h"
#include "settings/AppSettings.h"
#include "settings/NumberText.h"
#include "settings/OptionLists.h"

namespace velmora {
namespace {

// The colour pickers and the settings they edit.
constexpr std::pair<int, const char*> kColours[] = {
    {CSPEvents::kLastHourColour, setting::kLastHourColor},
    {CSPEvents::kLastDayColour, setting::kLastDayColor},
    {CSPEvents::kLastWeekColour, setting::kLastWeekColor},
    {CSPEvents::kOtherColour, setting::kOtherColor},
    {CSPEvents::kBlinkingColour, setting::kBlinkingColor},
};

}  // namespace

CSPEvents::CSPEvents(AppSettings& settings)
    : CPropertyPage(kEventsPageTemplate, "cspevents.title"), settings_(settings)
{
}

void CSPEvents::OnInitPage()
{
    TranslateItems({1125, 1126, 1128, 1135, 1132, 1133, 1134, 1139, 1143, 1129, 1130, 1131, 1138, 1142, 1136,
                    1140, 1144, 1083, 1165});
    // Bound before the signal is connected and the lists are filled: filling can change the index,
    // and the handler reads source_ through CustomSourceChosen.
    source_.emplace(ItemAs<QComboBox>(kSourceList), OptionList::FeedSource);
    // The address is asked only of the user's own service.
    QObject::connect(ItemAs<QComboBox>(kSourceList), &QComboBox::currentIndexChanged, this,
                     [this] { ItemAs<QLineEdit>(kFdsnAddress)->setEnabled(CustomSourceChosen()); });
    updateRate_.emplace(ItemAs<QComboBox>(kUpdateRateList), OptionList::UpdateRate);
    orderBy_.emplace(ItemAs<QComboBox>(kOrderByList), OptionList::Order);
    QObject::connect(ItemAs<QPushButton>(kForceUpdate), &QPushButton::clicked, this,
                     [this] { ForceUpdate(); });
    FillLists();
}

CColourPicker* CSPEvents::Picker(int id) const
{
    return ItemAs<CColourPicker>(id);
}

void CSPEvents::FillLists()
{
    source_->Fill();
    updateRate_->Fill();
    orderBy_->Fill();
}

void CSPEvents::Load()
{
    for (const auto& [id, name] : kColours) {
        Picker(id)->SetColour(static_cast<ColourRef>(settings_.GetColour(name)));
    }
    ItemAs<QLineEdit>(kBaseSize)->setText(QString::number(settings_.GetInt(setting::kEventBaseSize)));
    // Set directly instead of through LoadField, so FieldText finds no remembered bytes and
    // converts whatever the field holds.
    ItemAs<QLineEdit>(kFdsnAddress)
        ->setText(QString::fromStdString(settings_.GetText(setting::kFdsnServiceUrl)));
    source_->Load(settings_);
    // Needed besides the signal, which stays silent when loading leaves the index as it was.
    ItemAs<QLineEdit>(kFdsnAddress)->setEnabled(CustomSourceChosen());
    updateRate_->Load(settings_);
    orderBy_->Load(settings_);
}

int CSPEvents::BaseSize() const
{
    return LeadingInt(FieldText(kBaseSize));
}

bool CSPEvents::CustomSourceChosen() const
{
    return source_->LastMatch() == kCustomFdsnSource;
}

std::string CSPEvents::FdsnAddress() const
{
    // Blanks around the address are dropped here, so Validate, the comparison in Store and the
    // stored value all see the same text.
    return std::string(platform::TrimBlanks(FieldText(kFdsnAddress)));
}

bool CSPEvents::Validate(std::string& message)
{
    const int size = BaseSize();
    const SettingRange range = RangeOf(setting::kEventBaseSize);
    // Both limits are allowed: with the 1-10 range of the message, 1 and 10 pass while 0 and 11
    // are refused.
    if (size < range.low || size > range.high) {
        message =
            LangTable::Instance().Text("cspevents.const.valerr-basesize", "Base size must be in 1-10 range.");
        return false;
    }
    // An address left behind in the disabled field must not keep the page from being accepted.
    if (!CustomSourceChosen())
        return true;
    switch (CheckFdsnAddress(FdsnAddress())) {
    case FdsnAddressCheck::Usable:
        return true;
    case FdsnAddressCheck::NotHttp:
        message =
            LangTable::Instance().Text("cspevents.const.valerr-fdsnaddress",
                                       "The FDSN service address must be an http:// or https:// address.");
        return false;
    // Leaves the switch for the message below; the other two results have returned by then.
    case FdsnAddressCheck::ClashingParameter:
        break;
    }
    message = LangTable::Instance().Text("cspevents.const.valerr-fdsnparameter",
                                         "The FDSN service address may not set format, starttime, endtime, "
                                         "orderby, limit, nodata: Velmora adds "
                                         "them itself.");
    return false;
}

void CSPEvents::Store()
{
    for (const auto& [id, name] : kColours) {
        // The colour is stored as a signed 32-bit number; Load casts what it reads to ColourRef.
        settings_.SetInt(name, static_cast<std::int32_t>(Picker(id)->GetColour()));
    }
    settings_.SetInt(setting::kEventBaseSize, BaseSize());
    // Another service's events are not this one's: its first check downloads.
    if (FdsnAddress() != settings_.GetText(setting::kFdsnServiceUrl)) {
        // Written only after the comparison, which needs the old address; an unchanged one leaves
        // the last download time alone.
        settings_.SetText(setting::kFdsnServiceUrl, FdsnAddress());
        settings_.SetText(setting::kLastDownload, "");
    }
    source_->Store(settings_);
    updateRate_->Store(settings_);
    orderBy_->Store(settings_);
}

// Without a time of the last download the next start of the saver fetches
// the feed. Like every other change, this reaches the registry only on OK.
void CSPEvents::ForceUpdate()
{
    // Changes the settings in memory at once, not in Store; a later Store with the same address
    // leaves the time empty.
    settings_.SetText(setting::kLastDownload, "");
    QMessageBox::information(
        this, TranslatedText("cspevents.const.forceupdatetit", "Force update"),
        TranslatedText("cspevents.const.forceupdatemsg", "Data will be updated on next screensaver startup"));
}

}  // namespace velmora
