#include "info/Unit3.h"

#include "info/MissingCharacters.h"
#include "info/PagePalette.h"
#include "info/PagePrinter.h"
#include "info/Unit4.h"
#include "platform/core/Errors.h"
#include "platform/qt/AccessibleControls.h"
#include "platform/qt/DataDirectory.h"
#include "platform/qt/DesignStyle.h"
#include "platform/qt/ErrorBox.h"
#include "platform/qt/Icons.h"
#include "platform/qt/LayoutFonts.h"
#include "platform/qt/WindowPlacement.h"
#include "platform/rtf/RtfDocument.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStyle>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <array>

// The glyphs of the buttons live in this library's resources, which a static
// library has to register itself.
static void InitInfoResources()
{
    Q_INIT_RESOURCE(info);
}

namespace kelvaro {

TForm3* Form3 = nullptr;

namespace {

// What choosing an item of the program list shows. Names are relative to the
// data directory; a screenshot window size is its outer size.
struct Program {
    const char* page;
    const char* price;
    const char* screenshot; // nullptr: the program has none
    int width;
    int height;
};

constexpr std::array<Program, 6> kPrograms{{
    {"Texts/ORV.rtf", QT_TRANSLATE_NOOP("kelvaro::TForm3", "Price: $299 plus shipping"), "bmps/orv1.jpg", 646,
     504},
    {"Texts/QY.rtf", QT_TRANSLATE_NOOP("kelvaro::TForm3", "Price: $299 plus shipping"), "bmps/qy1.jpg", 653,
     501},
    {"Texts/Brindle.rtf", QT_TRANSLATE_NOOP("kelvaro::TForm3", "Price: $149 plus shipping"),
     "bmps/brindle20.jpg", 758, 631},
    {"Texts/Kinloft.rtf", QT_TRANSLATE_NOOP("kelvaro::TForm3", "Price: $99 plus shipping"), nullptr, 0, 0},
    {"Texts/Specials.rtf", "", nullptr, 0, 0},
    {"Texts/contact.rtf", "", nullptr, 0, 0},
}};

// The program's own notice on its about page: its version as the build
// gives it, the copyright, the licence and where the credits are (a name
// relative to the program's folder, or a full one).
QString AboutNoticeText()
{
    const QString credits = QDir(QCoreApplication::applicationDirPath())
                                .absoluteFilePath(QString::fromUtf8(KELVARO_CREDITS_FILE));
    const QString shown = QDir::toNativeSeparators(credits).toHtmlEscaped();
    return QCoreApplication::translate(
               "kelvaro::TForm3",
               "<p>Kelvaro %1</p><p>Copyright (C) 2026 Ondrel</p>"
               "<p>Kelvaro is free software under the GNU General Public License, version 3 or "
               "later, with no warranty.</p>"
               "<p>The credits for the works that ship inside it are in <a href=\"%2\"><span "
               "style=\"color: #00ffff\">%3</span></a>.</p>")
        .arg(QStringLiteral(KELVARO_VERSION).toHtmlEscaped(),
             QUrl::fromLocalFile(credits).toString(QUrl::FullyEncoded).toHtmlEscaped(), shown);
}

} // namespace

TForm3::TForm3(QWidget* parent) : QDialog(parent)
{
    InitInfoResources();
    // Its buttons, too, do nothing for a screen reader while the screenshot
    // viewer is open.
    InstallAccessibleControls();
    SetUpLayout(*this, this);
    UseDialogFrame(this);
    BitBtn1->setIcon(StandardCloseIcon(this));
    BitBtn2->setIcon(SvgIcon(QStringLiteral(":/info/view.svg"), QStringLiteral(":/info/view-grey.svg")));
    BitBtn3->setIcon(SvgIcon(QStringLiteral(":/info/print.svg"), QStringLiteral(":/info/print-grey.svg")));
    RichEdit1->setAccessibleName(tr("Program information"));
    RichEdit1->setPalette(PagePalette(RichEdit1->palette()));
    KeepButtonColours(this);
    AboutNotice->setText(AboutNoticeText());

    items_ = new QButtonGroup(this);
    const std::array<QRadioButton*, kPrograms.size()> buttons{RadioGroup1Item0, RadioGroup1Item1,
                                                              RadioGroup1Item2, RadioGroup1Item3,
                                                              RadioGroup1Item4, RadioGroup1Item5};
    for (int i = 0; i < int(buttons.size()); ++i) {
        items_->addButton(buttons[i], i);
        buttons[i]->installEventFilter(this);
    }
    RichEdit1->installEventFilter(this);

    connect(items_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RadioGroup1Click();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Guarded([this] { close(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &TForm3::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm3::BitBtn3Click);
}

TForm3::~TForm3() = default;

void TForm3::OpenCatalogue()
{
    Guarded([this] {
        Label1->setText(tr("Ondrel Professional Software"));
        LoadPageIfExists(QStringLiteral("Texts/Intro.rtf"));
        SetItemIndex(-1);
        ShowPrice({});
        ExecModal(this);
    });
}

void TForm3::OpenAbout()
{
    Guarded([this] {
        Label1->setText(QStringLiteral("The Orvanel System"));
        LoadPageIfExists(QStringLiteral("Texts/About.rtf"));
        RadioGroup1->hide();
        BitBtn2->hide();
        AboutNotice->show();
        ShowPrice({});
        ExecModal(this);
        AboutNotice->hide();
        RadioGroup1->show();
        BitBtn2->show();
    });
}

int TForm3::ItemIndex() const
{
    return items_->checkedId();
}

void TForm3::SetItemIndex(int index)
{
    if (index >= 0 && index < int(kPrograms.size())) {
        items_->button(index)->setChecked(true);
        return;
    }
    if (QAbstractButton* checked = items_->checkedButton()) {
        items_->setExclusive(false);
        checked->setChecked(false);
        items_->setExclusive(true);
    }
}

QRadioButton* TForm3::Item(int index) const
{
    return qobject_cast<QRadioButton*>(items_->button(index));
}

void TForm3::SetPrintDialog(PrintDialogRunner runner)
{
    printDialog_ = std::move(runner);
}

void TForm3::RadioGroup1Click()
{
    Guarded([this] {
        const int index = ItemIndex();
        if (index < 0)
            return;
        const Program& program = kPrograms[index];
        LoadPage(QString::fromLatin1(program.page));
        ShowPrice(tr(program.price));
    });
}

void TForm3::BitBtn2Click()
{
    Guarded([this] {
        const int index = ItemIndex();
        if (index < 0 || kPrograms[index].screenshot == nullptr || viewer_ == nullptr)
            return;
        const Program& program = kPrograms[index];
        viewer_->SetOuterSize(program.width, program.height);
        viewer_->LoadPicture(DataDirectory() + QString::fromLatin1(program.screenshot));
        // Only the first program's page sets its price here again: a failed
        // load of that page can have left the price of the page before.
        if (index == 0)
            ShowPrice(tr(program.price));
        viewer_->NamePicture(Item(index)->text());
        ExecModal(viewer_);
    });
}

void TForm3::BitBtn3Click()
{
    Guarded([this] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setCopyCount(1);
        printer.setDocName(QString());
        // A file printed to goes to the user's documents, named after what the
        // page shows; the printer chosen stays the system's own.
        const QPrinter::OutputFormat format = printer.outputFormat();
        printer.setOutputFileName(PrintFileName());
        printer.setOutputFormat(format);
        if (RunPrintDialog(printer))
            PrintPage(*RichEdit1->document(), printer, RichEdit1->textCursor());
    });
}

// Centred at each showing; the first showing puts the focus on the first
// control of the tab order, later ones keep the control that had it.
void TForm3::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        CentreOnScreen(this);
        if (focusWidget() == nullptr)
            BitBtn1->setFocus();
    }
    QDialog::showEvent(event);
}

// A screen reader reads a label by its text; an empty price would be a
// label without a name.
void TForm3::ShowPrice(const QString& price)
{
    Label2->setText(price);
    Label2->setAccessibleName(price.isEmpty() ? tr("No price") : QString());
}

// The list is one stop of the tab order: tabbing into it lands on the
// selected item. With nothing selected, an arrow key selects the item it
// moves to, as once an item is selected. The page box takes Tab as a
// character; Ctrl+Tab and Ctrl+Shift+Tab leave it.
bool TForm3::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == RichEdit1 && (key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            const bool backwards = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            focusNextPrevChild(!backwards);
            return true;
        }
        if (ItemIndex() < 0 && key->modifiers() == Qt::NoModifier)
            if (const int from = items_->id(qobject_cast<QAbstractButton*>(watched)); from >= 0)
                if (const int to = ArrowTarget(from, key->key()); to >= 0) {
                    items_->button(to)->setFocus(key->key() == Qt::Key_Up || key->key() == Qt::Key_Left
                                                     ? Qt::BacktabFocusReason
                                                     : Qt::TabFocusReason);
                    items_->button(to)->click();
                    return true;
                }
    }
    if (event->type() == QEvent::FocusIn && watched != RichEdit1) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QAbstractButton* selected = items_->checkedButton();
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && selected != nullptr &&
            watched != selected)
            selected->setFocus(reason);
    }
    return QDialog::eventFilter(watched, event);
}

QString TForm3::PrintFileName() const
{
    const int index = ItemIndex();
    QString name = RadioGroup1->isVisibleTo(this) && index >= 0 ? Item(index)->text() : Label1->text();
    name.remove(u'&');
    // Characters no file name may hold on one of the desktops.
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|]"));
    name.replace(unsafe, QStringLiteral(" "));
    name = name.simplified();
    if (name.isEmpty())
        name = tr("Page");
    // Qt names the documents folder even where the user has none, and the
    // print dialog would then refuse the name: the home folder stands in.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder =
        !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

// The item an arrow key moves to from item `from`: the one before or after
// it, or `from` itself at the end of the list; -1 for any other key.
int TForm3::ArrowTarget(int from, int key)
{
    const int last = int(kPrograms.size()) - 1;
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        return std::max(from - 1, 0);
    case Qt::Key_Down:
    case Qt::Key_Right:
        return std::min(from + 1, last);
    default:
        return -1;
    }
}

bool TForm3::RunPrintDialog(QPrinter& printer)
{
    if (printDialog_)
        return printDialog_(printer);
    QPrintDialog dialog(&printer, this);
    // The page box has no pages of its own to be current; a selection is
    // printed when there is one.
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, RichEdit1->textCursor().hasSelection());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return ExecModal(&dialog) == QDialog::Accepted;
}

// A page is read into a document of its own, which replaces the page shown
// only when the whole file was read.
void TForm3::LoadPage(const QString& relativeName)
{
    auto page = std::make_unique<QTextDocument>();
    LoadRtfFile(DataDirectory() + relativeName, *page);
    ShowMissingCharacters(*page);
    // The box deletes the document it made itself; those it was given are
    // deleted here.
    QTextDocument* previous = RichEdit1->document();
    const bool given = previous->parent() == RichEdit1;
    page->setParent(RichEdit1);
    RichEdit1->setDocument(page.release());
    if (given)
        delete previous;
}

void TForm3::LoadPageIfExists(const QString& relativeName)
{
    if (QFileInfo(DataDirectory() + relativeName).isFile())
        LoadPage(relativeName);
}

} // namespace kelvaro
