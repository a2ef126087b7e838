#pragma once

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <memory>

#include "platform/gui/Screens.h"
#include "saver/CDrawWnd.h"
#include "saver/SaverDisplay.h"
#include "saver/SoundPlayer.h"
#include "view/GisMapWnd.h"

namespace velmora {

class FeedRefresh;

// The full-screen window of the running saver: frameless, above every other
// window, over all monitors, without a cursor. It hosts the map view on the
// primary screen and ends the saver on input by the system's rules. Only its
// own close requests close it; it deletes itself once closed, and the process
// ends with status 0 then.
class CSaverWnd : public CDrawWnd {
public:
    static constexpr int kStartDisplayCommand = 1007;
    static constexpr const char* kScreenSaverKey =
        "Software\\Microsoft\\Windows\\CurrentVersion\\Screen Savers";
    static constexpr int kDefaultMouseThreshold = 3;  // pixels

    // The settings and the program folder (ending with '/') must outlive the window.
    CSaverWnd(AppSettings& settings, std::string programFolder);
    ~CSaverWnd() override;

    using CDrawWnd::Create;
    // Shows the window over rect (the virtual screen), records the cursor and
    // reads the system's mouse threshold.
    bool Create(const platform::Rect& rect);

    // Queued, like a posted command: runs once the event loop gets to it.
    void PostCommand(int command);

    // Every input rule ends the saver through here.
    void RequestClose();

    void SetExitSwitches(bool onMouseMove, bool onLeftButton, bool onRightButton, bool onKey);
    bool Ended() const { return ended_; }
    bool CloseRequested() const { return closeRequested_; }
    int MouseThreshold() const { return mouseThreshold_; }

    GisMapWnd& MapView() { return mapView_; }
    // The primary screen in this window's coordinates: where the map view goes.
    QRect PrimaryScreenArea() const;

protected:
    // Where the map view goes (the primary screen) and how the display starts;
    // a saver inside a host's window has its own answers.
    virtual QRect MapArea() const { return PrimaryScreenArea(); }
    virtual DisplayRole Role() const { return DisplayRole::FullScreen; }
    void ShowTopLevel() override;

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Command 1007: the map view and the display cycle start here.
    void StartDisplay();
    // Closing has begun: the display cycle stops here, before the window goes.
    void StopDisplay();
    void ReadScreenSaverValues();
    void OnKey(const QKeyEvent& key);
    bool MovedBeyondThreshold() const;

    AppSettings& settings_;
    const std::string programFolder_;
    bool ended_ = false;
    bool closeRequested_ = false;
    QPoint startCursor_;
    int mouseThreshold_ = kDefaultMouseThreshold;
    bool exitOnMouseMove_ = true;
    bool exitOnLeftButton_ = true;
    bool exitOnRightButton_ = true;
    bool exitOnKey_ = true;

    GisMapWnd mapView_;
    // The display cycle and what it drives, made by the start command; they
    // refer to the map view, so they go before it.
    SoundPlayer sounds_;
    std::unique_ptr<FeedRefresh> feed_;
    std::unique_ptr<SaverDisplay> display_;
};

}  // namespace velmora
