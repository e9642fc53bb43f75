// SPDX-License-Identifier: Apache-2.0
#pragma once

// Reading PDFs back with the command-line tools (qpdf, poppler-utils,
// zbar-tools) for the print tests.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace tolvi::test {

// Runs external programs on a PDF and gathers what they report into one plain struct for tests to
// compare. haveTools is meant to be asked first: it stops at the first program not found and names
// it, so that a test can skip. readPdf sends its queries through runTool, where a null result
// means failure and leaves the matching field empty or false, so a broken tool shows up as a wrong
// value. writeBytes puts data held in memory into a file the tools can open.
inline bool haveTools(QString *missing) {
    for (const char *tool : {"qpdf", "pdfinfo", "pdfimages", "pdftoppm", "zbarimg"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            *missing = QString::fromLatin1(tool);
            return false;
        }
    return true;
}

// Runs a tool; its standard output, or a null array when it failed.
inline QByteArray runTool(const QString &program, const QStringList &arguments) {
    QProcess p;
    p.start(program, arguments);
    // A program that cannot start, or runs longer than 60 seconds, makes the wait return false and
    // counts as failed too.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    QByteArray out = p.readAllStandardOutput();
    // Callers test isNull(), so a run that succeeds but prints nothing, as when only files are
    // written, has to give an empty array that is not null.
    if (out.isNull())
        out = QByteArray("");
    return out;
}

struct PdfFacts {
    bool checked = false; // qpdf --check passed
    int pages = 0;
    QSizeF pageSizePoints;
    QString title;
    QStringList images; // pdfimages -list rows: "width height enc"
    QImage firstImage;  // the first embedded image, as stored
    QString qr;         // what zbarimg read on the page rendered at 200 dpi
};

// Output names in workDir are fixed, so give each PDF its own existing, writable directory.
inline PdfFacts readPdf(const QString &path, const QString &workDir) {
    PdfFacts f;
    f.checked = !runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), path}).isNull();
    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {path}));
    const auto pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption).match(info);
    if (pages.hasMatch())
        f.pages = pages.captured(1).toInt();
    const auto size = QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption)
                          .match(info);
    if (size.hasMatch())
        f.pageSizePoints = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    const auto title =
        QRegularExpression(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption).match(info);
    if (title.hasMatch())
        f.title = title.captured(1).trimmed();
    const QStringList rows = QString::fromUtf8(runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}))
                                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 2; i < rows.size(); ++i) { // two heading lines
        const QStringList c = rows[i].simplified().split(QLatin1Char(' '));
        // Splitting "1 0 image 360 1400 rgb 3 8 image no" puts the type in c[2], the size in c[3]
        // and c[4] and the encoding in c[8], giving "360 1400 image". Rows of another type, such
        // as soft masks, are left out.
        if (c.size() > 8 && c[2] == QLatin1String("image"))
            f.images << c[3] + QLatin1Char(' ') + c[4] + QLatin1Char(' ') + c[8];
    }
    const QString imagePrefix = workDir + QStringLiteral("/img");
    if (!runTool(QStringLiteral("pdfimages"), {QStringLiteral("-png"), path, imagePrefix}).isNull())
        f.firstImage = QImage(imagePrefix + QStringLiteral("-000.png"));
    const QString pagePrefix = workDir + QStringLiteral("/page");
    if (!runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), path, pagePrefix})
             .isNull())
        f.qr =
            QString::fromUtf8(runTool(QStringLiteral("zbarimg"), {QStringLiteral("--nodbus"), QStringLiteral("--raw"),
                                                                  QStringLiteral("-q"), pagePrefix + ".png"}))
                .trimmed();
    return f;
}

inline bool writeBytes(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    // Opening write-only empties an existing file first, and a short write counts as failure.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace tolvi::test
