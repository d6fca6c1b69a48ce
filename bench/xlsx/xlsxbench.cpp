// Writes 20 000 numbers to a workbook and reads them back, with our spreadsheet layer and with
// openpyxl (Debian's /usr/bin/python3) on the same data, and prints the times and their ratio.
//
// usage: xlsxbench [cells] [repeats]

#include <xlsx/document.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

// With the default of 20000 cells this gives 1000 rows of 20; a count that is not a multiple of 20
// drops the remainder, e.g. 20010 still writes 1000 rows.
constexpr int columns = 20;

// Each value depends only on its position, e.g. row 2, column 3 gives 0.002 + 4.5 = 4.502.
double value(int row, int column) {
    return row * 0.001 + column * 1.5;
}

// Takes the samples by value so that sorting leaves the caller's vector alone; for an even count
// it picks the upper middle, e.g. index 2 of 4, and an empty list gives 0.
double median(QVector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples.isEmpty() ? 0.0 : samples.at(samples.size() / 2);
}

// Entries that are not numbers count as 0.
double medianOf(const QJsonArray& array) {
    QVector<double> samples;
    for (const QJsonValue& v : array)
        samples.append(v.toDouble());
    return median(samples);
}

// Nanoseconds divided by 1e6 keep the fraction of a millisecond.
double milliseconds(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

// The two times of one round in milliseconds, and the sum of every value read back.
struct Run {
    double write = 0;
    double read = 0;
    double sum = 0;
};

Run runOurs(int cells, const QString& path) {
    Run run;
    QElapsedTimer timer;
    timer.start();
    {
        QXlsx::Document doc;
        for (int row = 1; row <= cells / columns; ++row) {
            for (int column = 1; column <= columns; ++column)
                doc.write(row, column, value(row, column));
        }
        // A failed save ends the whole benchmark.
        if (!doc.saveAs(path))
            qFatal("%s", qPrintable(doc.errorString()));
    }
    // The inner block has closed here, so the write time covers destroying the document as well as
    // building and saving it.
    run.write = milliseconds(timer);
    timer.restart();
    // Opening and parsing the file count toward the read time.
    QXlsx::Document doc(path);
    if (!doc.isLoadPackage())
        qFatal("%s", qPrintable(doc.errorString()));
    for (int row = 1; row <= cells / columns; ++row) {
        for (int column = 1; column <= columns; ++column)
            run.sum += doc.read(row, column).toDouble();
    }
    run.read = milliseconds(timer);
    return run;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A non-numeric argument converts to 0.
    const int cells = args.size() > 1 ? args.at(1).toInt() : 20000;
    const int repeats = args.size() > 2 ? args.at(2).toInt() : 7;
    // The folder and both workbooks go away when `dir` leaves scope at the end of main.
    QTemporaryDir dir;
    QTextStream out(stdout);

    QVector<double> writes;
    QVector<double> reads;
    double sum = 0;
    for (int i = 0; i < repeats; ++i) {
        // Every round overwrites the same file.
        const Run run = runOurs(cells, dir.filePath(QStringLiteral("ours.xlsx")));
        writes.append(run.write);
        reads.append(run.read);
        // Each round reads the same values, so the sum of the last round stands for all of them.
        sum = run.sum;
    }

    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(XLSXBENCH_SCRIPT), QString::number(cells), QString::number(repeats),
                  dir.filePath(QStringLiteral("openpyxl.xlsx"))});
    // The ten-minute limit (600000 ms) and a nonzero exit are both fatal, and the script's stderr
    // is printed.
    if (!python.waitForFinished(600000) || python.exitCode() != 0)
        qFatal("openpyxl benchmark failed: %s", python.readAllStandardError().constData());
    const QJsonObject theirs = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    // Relative tolerance, e.g. a sum of 1e6 allows a difference of 1.
    if (std::abs(theirs.value(QStringLiteral("sum")).toDouble() - sum) > 1e-6 * std::abs(sum))
        qFatal("the two sides read different values");

    // The sum of the two medians, not the median of per-round totals.
    const double ours = median(writes) + median(reads);
    out << QStringLiteral("%1 numeric cells, median of %2 runs, milliseconds\n").arg(cells).arg(repeats);
    // A negative width left-aligns the label in 28 columns, and the numbers are right-aligned.
    out << QStringLiteral("%1 %2 %3 %4 %5\n")
               .arg(QStringLiteral("side"), -28)
               .arg(QStringLiteral("write"), 9)
               .arg(QStringLiteral("read"), 9)
               .arg(QStringLiteral("total"), 9)
               .arg(QStringLiteral("theirs/ours"), 12);
    out << QStringLiteral("%1 %2 %3 %4\n")
               .arg(QStringLiteral("ours (QXlsx::Document)"), -28)
               .arg(median(writes), 9, 'f', 1)
               .arg(median(reads), 9, 'f', 1)
               .arg(ours, 9, 'f', 1);
    // The ratio is openpyxl's total over ours, e.g. 300 ms against 100 ms prints 3.0x.
    for (const QString& mode : {QStringLiteral("default"), QStringLiteral("streaming")}) {
        const QJsonObject times = theirs.value(mode).toObject();
        const double write = medianOf(times.value(QStringLiteral("write")).toArray());
        const double read = medianOf(times.value(QStringLiteral("read")).toArray());
        out << QStringLiteral("%1 %2 %3 %4 %5x\n")
                   .arg(QStringLiteral("openpyxl ") + mode, -28)
                   .arg(write, 9, 'f', 1)
                   .arg(read, 9, 'f', 1)
                   .arg(write + read, 9, 'f', 1)
                   .arg((write + read) / ours, 11, 'f', 1);
    }
    return 0;
}
