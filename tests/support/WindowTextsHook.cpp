// A Qt generic plugin that lets a test read what a program's window shows,
// with the program left as it is shipped: started with
//   -plugin kelvarotexts:<file>
// (and the plugin in the "generic" folder of its plugin path), the program
// writes, once its main window (TForm1) has been shown and has drawn, the
// text of every label and text box of that window to <file> in UTF-8, one
// "<name>=<text>" a line sorted by name (line breaks as "\n"), and then closes
// the window as a click on its close box would. The Windows program under Wine
// and the Linux program are compared through it.
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

class WindowTextsHook : public QObject {
public:
    explicit WindowTextsHook(QString file) : file_(std::move(file)) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !seen_ && watched->objectName() == QLatin1String("TForm1") &&
            watched->isWidgetType()) {
            seen_ = true;
            auto* window = static_cast<QWidget*>(watched);
            // After the show and its first paint, as a person would read it.
            QTimer::singleShot(1500, window, [this, window] { Write(window); });
        }
        return false;
    }

private:
    static QString NameOf(const QObject* object)
    {
        while (object && object->objectName().isEmpty())
            object = object->parent();
        return object ? object->objectName() : QString();
    }

    void Write(QWidget* window)
    {
        QStringList lines;
        for (const QLabel* label : window->findChildren<QLabel*>())
            lines << NameOf(label) + u'=' + label->text();
        for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
            lines << NameOf(edit) + u'=' + edit->text();
        std::sort(lines.begin(), lines.end());
        QFile out(file_);
        if (out.open(QIODevice::WriteOnly))
            out.write(lines.join(u'\n').replace(u'\r', QString()).toUtf8() + '\n');
        out.close();
        window->close();
    }

    QString file_;
    bool seen_ = false;
};

class WindowTextsPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "WindowTextsHook.json")
public:
    QObject* create(const QString& key, const QString& file) override
    {
        return key == QLatin1String("kelvarotexts") ? new WindowTextsHook(file) : nullptr;
    }
};

} // namespace

#include "WindowTextsHook.moc"
