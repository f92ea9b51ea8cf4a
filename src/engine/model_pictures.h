#pragma once
// Which picture file shows a model or its series. No table lists the catalogue's pictures: a
// picture is found by turning the series and model into file names by fixed naming rules and
// trying a fixed sequence of folders of the data folder until a file exists. The folders are
// "drawing" (dimension drawings, <name>.wmf, and the arrangement drawings under the names the
// arrangement picker supplies), "photo" (product photos, <name>Q.BMP and <name>Q.JPG) and
// "icons" (series pictures and thumbnails, model pictures, page graphics). Every look-up ignores
// letter case: the maker's catalogue spells its file names in any case.
//
// No widgets here: the windows that show what is found are in the selection library.

#include <QString>
#include <cstdint>

// Picture kinds of ShowModelPicture; every kind other than a drawing acts as a photo.
inline constexpr int16_t kPictureDrawing = 1;
inline constexpr int16_t kPicturePhoto = 2;

// The two picture names derived from a model and its series: mname names the model's own
// picture, sname the series picture.
struct ModelPictureNames {
    QString mname;
    QString sname;
};

// The naming rules, in their order; drawings and photos differ for a few series. The GK
// restaurant drawings depend on the rotation text of the chosen arrangement (gRotationText).
ModelPictureNames DeriveModelPictureNames(
    const QString& series, const QString& model, int16_t kind, bool directDrive);

// The file found for a model and its series, and whether the drawing window names the chosen
// arrangement's key (gArrangementKey) in place of the model (the arrangement drawing of the
// "885" and "GK" utility sets was found).
struct ModelPictureFile {
    QString path; // existing file, as spelled on disk; empty when none exists
    bool arrangementCaption = false;
};

// The search: the model's own drawing (or the chosen arrangement's drawing for the "885" and
// "GK" sets) or photo, then the model's picture in the icons folder, then the series drawing or
// the series pictures, under gDataPath. The first existing file wins.
ModelPictureFile FindModelPictureFile(
    const QString& series, const QString& model, int16_t kind, bool directDrive);

// "Drawing for Model 885-10", "Drawing for Series GK", or the arrangement's key as the model.
QString DrawingCaption(const QString& series, const QString& model, bool arrangementCaption);
// "No Drawing Available for Model ...", "No Photo Available for Series ...": the names as the
// caller passed them.
QString NoPictureMessage(const QString& series, const QString& model, int16_t kind);

// The series picture of a series code for the selection window's thumbnails and the cart
// workbench: the small thumbnail first when `small` is true, then the picture as JPEG, bitmap
// or icon; "" when none exists. The series is left in its normalised form ("785INS" -> "785").
// A utility-set code without a picture of its own ("GKRMAW") takes the "GK" picture, an "EBD"
// code the "E" picture.
QString SeriesIconPath(QString& series, bool small);

// For a product sold without a performance selection: "Yes" for the series alone, or with a
// model the file name of its page graphic (from the product's row of the price/order
// database; the bathroom fans' as a full path to the icons folder, the others bare); pages gets
// the page count of the graphic where the family has one and is otherwise left as passed (the
// callers set it to 0 first). "" means the series is rated and sold through a selection.
QString FindProductDocuments(const QString& series, const QString& model, int16_t& pages);
