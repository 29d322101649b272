#include "RtfDocument.h"

#include "Errors.h"
#include "RtfTokenizer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

#include <string_view>
#include <vector>

namespace kelvaro {

namespace {

bool StartsAsRtf(const QByteArray& data)
{
    qsizetype i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return data.mid(i, 5) == "{\\rtf";
}

} // namespace

bool LoadRtfDocument(const QByteArray& data, QTextDocument& document)
{
    document.clear();
    if (!StartsAsRtf(data)) {
        document.setPlainText(QString::fromUtf8(data));
        return false;
    }
    QTextCursor cursor(&document);
    RtfTokenizer tokenizer(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
    std::vector<bool> skip{false};
    bool pendingSkip = false;
    for (RtfToken t = tokenizer.Next(); t.kind != RtfTokenKind::End; t = tokenizer.Next()) {
        switch (t.kind) {
        case RtfTokenKind::GroupOpen:
            if (skip.size() < 1000)
                skip.push_back(skip.back());
            break;
        case RtfTokenKind::GroupClose:
            if (skip.size() > 1)
                skip.pop_back();
            break;
        case RtfTokenKind::ControlSymbol:
            if (t.text == "*")
                pendingSkip = true;
            break;
        case RtfTokenKind::ControlWord:
            if (pendingSkip || t.text == "fonttbl" || t.text == "colortbl" || t.text == "stylesheet"
                || t.text == "info" || t.text == "pict")
                skip.back() = true;
            else if (!skip.back() && t.text == "par")
                cursor.insertBlock();
            pendingSkip = false;
            break;
        case RtfTokenKind::Text:
            if (!skip.back())
                cursor.insertText(QString::fromLatin1(t.text.data(), static_cast<qsizetype>(t.text.size())));
            break;
        default:
            break;
        }
    }
    return true;
}

void LoadRtfFile(const QString& fileName, QTextDocument& document)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(("Cannot open file " + QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath())).toStdString());
    LoadRtfDocument(file.readAll(), document);
}

} // namespace kelvaro
