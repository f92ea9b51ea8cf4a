#include "engine/model_curve.h"

#include "engine/curve_math.h"
#include "engine/fan_point.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <utility>

ModelCurve gModel;

namespace {

// What is wrong with a record of MODELS.DTA that cannot be read.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void requireField(const vb::InputReader& file)
{
    if (file.atEnd())
        throw RecordError("the record ends before its last field");
}

float readSingle(vb::InputReader& file)
{
    requireField(file);
    const double value = file.readNumber();
    if (!(std::fabs(value) <= double(FLT_MAX)))
        throw RecordError("it holds a number too large for a curve value");
    return curve::ToSingle(value);
}

QString readText(vb::InputReader& file)
{
    requireField(file);
    return file.readText();
}

// Where each model's first record begins in the current MODELS.DTA, taken in the same walk
// (series, model, rest of the line) that a look-up by name makes, so that the record found is
// the one the walk would stop at.
struct ModelsFileIndex {
    bool built = false;
    QString dataPath; // gDataPath it was built for
    QString path;
    qint64 size = -1;
    qint64 modified = 0; // ms since the epoch
    qint64 changed = 0;
    QHash<QString, vb::InputReader> firstRecord; // positioned just after the model field
};

ModelsFileIndex& modelsFileIndex()
{
    static ModelsFileIndex index;
    return index;
}

bool sameFile(const ModelsFileIndex& index, const QFileInfo& info)
{
    return info.exists() && info.size() == index.size
        && info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch() == index.modified
        && info.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch() == index.changed;
}

const ModelsFileIndex& currentModelsFileIndex()
{
    ModelsFileIndex& index = modelsFileIndex();
    if (index.built && index.dataPath == gDataPath && sameFile(index, QFileInfo(index.path)))
        return index;
    ModelsFileIndex fresh;
    fresh.dataPath = gDataPath;
    fresh.path = ModelsFilePath();
    // The stamps are taken before the text is read, so that a change while reading shows up
    // as a different file at the next look-up.
    const QFileInfo info(fresh.path);
    fresh.size = info.size();
    fresh.modified = info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
    fresh.changed = info.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch();
    vb::InputReader file = OpenModelsFile();
    while (!file.atEnd()) {
        file.readText(); // series
        if (file.atEnd())
            break;
        const QString model = file.readText();
        if (!fresh.firstRecord.contains(model))
            fresh.firstRecord.insert(model, file);
        file.readLine();
    }
    fresh.built = true;
    index = std::move(fresh);
    return index;
}

} // namespace

QString ModelsFilePath()
{
    return platform::resolvePath(gDataPath, QStringLiteral("MODELS.DTA"));
}

vb::InputReader OpenModelsFile()
{
    vb::InputReader file(platform::readTextFile(ModelsFilePath()));
    file.readLine(); // header; its content is nobody's business
    return file;
}

bool ReadModelRecord(vb::InputReader& file)
{
    const vb::InputReader start = file; // for the line number of a record that fails
    try {
        gModel.RefRpm = readSingle(file);
        requireField(file);
        const double count = file.readNumber();
        if (!(std::fabs(count) <= 32767))
            throw RecordError("its number of curve points is not a count of points");
        const int n = vb::CInt(count);
        // A count the table cannot hold never becomes the count of the loaded curve.
        gModel.PointCount = int16_t(n >= 1 && n <= kMaxCurvePoints ? n : 0);
        for (int j = 1; j <= n; ++j) {
            if (j > kMaxCurvePoints)
                throw RecordError(QStringLiteral("it has %1 curve points; a model curve holds at most %2")
                                      .arg(n)
                                      .arg(kMaxCurvePoints)
                                      .toStdString());
            for (int column = 1; column <= 3; ++column)
                gModel.Curve[column][j] = readSingle(file);
        }
        for (int t = 1; t <= 12; ++t)
            gModel.Texts[t] = readText(file);
        gModel.Limit1 = readSingle(file);
        gModel.Limit2 = readSingle(file);
        gModel.Texts[13] = readText(file);
        gModel.Texts[14] = readText(file);
        return gModel.PointCount > 0;
    } catch (const std::exception& error) {
        platform::MsgBox(QStringLiteral("The model record on line %1 of %2 cannot be read: %3.")
                             .arg(start.lineNumber())
                             .arg(QDir::toNativeSeparators(ModelsFilePath()), platform::ErrorText(error)),
            platform::MsgOk);
        // Every field that can fail is followed by more fields of the same line, so the rest of
        // the line is the rest of this record.
        file.readLine();
        return false;
    }
}

bool LoadModelCurve(FanPoint& point)
{
    const ModelsFileIndex& index = currentModelsFileIndex();
    bool found = false;
    // The model's blanks trimmed, its tabs kept, as the walk by name compares it.
    const auto record = index.firstRecord.constFind(vb::Trim(point.Model));
    if (record != index.firstRecord.constEnd()) {
        vb::InputReader file = record.value();
        found = ReadModelRecord(file);
        if (found)
            SortCurvePoints(gModel.Curve, gModel.PointCount);
    }
    if (found) {
        point.MaxHP = curve::ToSingle(vb::Val(gModel.Texts[2]));
        point.MaxRPM = curve::ToSingle(vb::Val(gModel.Texts[1]));
        point.RefRPM = gModel.RefRpm;
        point.ModelValue6 = Currency::fromDouble(vb::Val(gModel.Texts[6]));
        point.ModelValue1 = Currency::fromDouble(gModel.Limit1);
        point.ModelValue2 = Currency::fromDouble(gModel.Limit2);
    }
    point.MaxCFM = 0;
    if (point.Model == QLatin1String("RBF-KXG10"))
        point.MaxCFM = 1000;
    else if (point.Model == QLatin1String("RBF-KXG12"))
        point.MaxCFM = 2000;
    return found;
}

void SortCurvePoints(ModelCurveTable& table, int n)
{
    if (n > kMaxCurvePoints)
        curve::RaiseTooManyCurvePoints(n, kMaxCurvePoints);
    for (int pass = 1; pass <= n; ++pass) {
        for (int j = 2; j <= n; ++j) {
            if (table[1][j - 1] > table[1][j]) {
                for (int column = 1; column <= 3; ++column)
                    std::swap(table[column][j - 1], table[column][j]);
            }
        }
    }
}

void ResetModelCurve()
{
    gModel = ModelCurve();
    modelsFileIndex() = ModelsFileIndex();
}

namespace {
const platform::ModuleReset kReset("engine/model_curve", &ResetModelCurve);
} // namespace
