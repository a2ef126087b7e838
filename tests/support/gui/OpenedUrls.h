#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

namespace velmora::test {

// Records what the program asks the desktop to open, instead of opening it:
// while an instance lives, every URL of the given schemes passed to
// QDesktopServices::openUrl lands in `urls`.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    explicit OpenedUrls(QStringList schemes = {"http", "https", "file"});
    ~OpenedUrls() override;

    QList<QUrl> urls;

public slots:
    void Record(const QUrl& url);

private:
    QStringList schemes_;
};

}  // namespace velmora::test
