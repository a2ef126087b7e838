/*
 * Lets the user choose a predefined map or type the bounds of a custom one, with switches for
 * night and plates. The custom map tick decides which half is editable and whether Validate looks
 * at the bounds. OnInitPage must run first, since it binds the map list that FillLists, Load and
 * Store use. The bounds are loaded and stored as text and become numbers only for the checks.
 */
#include "config/CSPMap.h"

#include <QCheckBox>
#include <QComboBox>

#include <utility>

#include "config/Translate.h"
#include "lang/LangTable.h"
#include "resources/DialogTemplate.h"
#include "settings/AppSettings.h"
#include "settings/NumberText.h"

namespace velmora {
namespace {

// The bound fields and the settings that keep their texts.
constexpr std::pair<int, const char*> kBounds[] = {
    {CSPMap::kMinLatitude, setting::kCustomMapMinLatitude},
    {CSPMap::kMaxLatitude, setting::kCustomMapMaxLatitude},
    {CSPMap::kMinLongitude, setting::kCustomMapMinLongitude},
    {CSPMap::kMaxLongitude, setting::kCustomMapMaxLongitude},
};

}  // namespace

CSPMap::CSPMap(AppSettings& settings) : CPropertyPage(kMapPageTemplate, "cspmap.title"), settings_(settings)
{
}

void CSPMap::OnInitPage()
{
    TranslateItems({1114, 1109, kShowNight, kShowPlates, 1118, 1119, 1117, 1120});
    maps_.emplace(ItemAs<QComboBox>(kMapList), OptionList::Map);
    // Qt sends clicked when the user clicks, not on setChecked, so Load has to apply the rule
    // itself.
    QObject::connect(ItemAs<QCheckBox>(kUseCustomMap), &QCheckBox::clicked, this,
                     [this] { ApplyEnableRule(); });
    FillLists();
    ApplyEnableRule();
}

bool CSPMap::UsesCustomMap() const
{
    return ItemAs<QCheckBox>(kUseCustomMap)->isChecked();
}

void CSPMap::ApplyEnableRule()
{
    const bool custom = UsesCustomMap();
    for (const auto& bound : kBounds) {
        Item(bound.first)->setEnabled(custom);
    }
    Item(kMapList)->setEnabled(!custom);
}

void CSPMap::FillLists()
{
    auto* box = ItemAs<QCheckBox>(kUseCustomMap);
    box->setEnabled(true);
    box->setText(TranslatedText("cspmap.bt.usecustommapreg", "&Use custom map"));
    maps_->Fill();
    ApplyEnableRule();
}

void CSPMap::Load()
{
    maps_->Load(settings_);
    ItemAs<QCheckBox>(kShowNight)->setChecked(settings_.GetBool(setting::kShowNight));
    ItemAs<QCheckBox>(kShowPlates)->setChecked(settings_.GetBool(setting::kShowPlates));
    ItemAs<QCheckBox>(kUseCustomMap)->setChecked(settings_.GetBool(setting::kUseCustomMap));
    for (const auto& [id, name] : kBounds) {
        LoadField(id, settings_.GetText(name));
    }
    // Runs after setChecked has put the stored tick in place, because the rule reads the box.
    ApplyEnableRule();
}

// Only the outer bound of each pair is held against its limit; the order
// checks then keep both values of a pair inside it.
bool CSPMap::Validate(std::string& message)
{
    // Bounds in disabled fields are not checked, so a half-typed one does not hold up a predefined
    // map.
    if (!UsesCustomMap()) {
        return true;
    }
    const double minLatitude = LeadingDecimal(FieldText(kMinLatitude));
    const double maxLatitude = LeadingDecimal(FieldText(kMaxLatitude));
    const double minLongitude = LeadingDecimal(FieldText(kMinLongitude));
    const double maxLongitude = LeadingDecimal(FieldText(kMaxLongitude));
    // Taking the message's limits of -180 and 180, a minimum of 200 with a maximum of 170 passes
    // here, but the order check below refuses it, as 200 >= 170.
    if (minLongitude < RangeOf(setting::kCustomMapMinLongitude).low ||
        maxLongitude > RangeOf(setting::kCustomMapMaxLongitude).high) {
        message = LangTable::Instance().Text("cspmap.const.valerr-longrange2",
                                             "Longitude must be in -180/+180 range.");
    } else if (minLatitude < RangeOf(setting::kCustomMapMinLatitude).low ||
               maxLatitude > RangeOf(setting::kCustomMapMaxLatitude).high) {
        message =
            LangTable::Instance().Text("cspmap.const.valerr-latrange2", "Latitude must be in -90/+90 range.");
    } else if (minLatitude >= maxLatitude) {
        // Equal bounds are refused too, since the box would have no height.
        message = LangTable::Instance().Text("cspmap.const.valerr-latitude",
                                             "Max Latitude must be greater than Min Latitude.");
    } else if (minLongitude >= maxLongitude) {
        // A box across the 180th meridian is not accepted: 170 to -170 ends here, as 170 >= -170.
        message = LangTable::Instance().Text("cspmap.const.valerr-longitude",
                                             "Max Longitude must be greater than Min Longitude.");
    } else {
        return true;
    }
    return false;
}

// The list keeps its choice while the custom box is ticked, and the bounds
// keep their texts while it is not: both are stored either way.
void CSPMap::Store()
{
    maps_->Store(settings_);
    settings_.SetBool(setting::kShowNight, ItemAs<QCheckBox>(kShowNight)->isChecked());
    settings_.SetBool(setting::kShowPlates, ItemAs<QCheckBox>(kShowPlates)->isChecked());
    settings_.SetBool(setting::kUseCustomMap, UsesCustomMap());
    for (const auto& [id, name] : kBounds) {
        // The typed text is stored, not the parsed number, so 12.50 does not turn into 12.5.
        settings_.SetText(name, FieldText(id));
    }
}

}  // namespace velmora
