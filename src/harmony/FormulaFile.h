// The ".cfa" formula file: a small XML document with one `color` element per formula color.
//
//   <scheme name="Triads">
//     <color><h>0</h><s>1</s><b>1</b></color>
//     <color ref="0"><h>0.333333333333333</h><s lock="1">0.5</s><b>1</b></color>
//   </scheme>
//
// Numbers are written and read with "." whatever the user's locale. A missing h, s or b element, or a
// missing lock or ref attribute, reads as 0.
#pragma once

#include "harmony/FormulaFileError.h"
#include "harmony/SchemeFormula.h"

#include <QByteArray>

namespace pg {

// A formula is a few hundred bytes; a larger file is not one.
inline constexpr qint64 MaxFormulaFileBytes = 1024 * 1024;

// Parses a formula document. fileName is set as the formula's FileName and named in error messages.
// Throws TFormulaFileError ("XML error" for XML that is not well-formed or whose document element is
// not `scheme`, "Conversion error" for a value that is not a number).
TSchemeFormula ParseFormulaDocument(const QByteArray& data, const QString& fileName);
// Reads the file at path; FileName is the file's name without folder. Throws TFormulaFileError, also
// ("File error") when the file cannot be opened, is not a regular file (a FIFO, a device) or is larger
// than MaxFormulaFileBytes.
TSchemeFormula ReadFormulaFile(const QString& path);

// The indented UTF-8 document of the formula (FileName and Description are not written).
QByteArray FormulaToDocument(const TSchemeFormula& formula);
// Writes the document to path, replacing any file there; the old file survives a failed write.
// Throws TFormulaFileError ("File error") when the file cannot be written.
void SaveFormulaFile(const TSchemeFormula& formula, const QString& path);

// The characters "-", 0-9, A-Z and a-z of the name, in order, lower-cased ("My Scheme #2" -> "myscheme2").
QString FormulaFileStem(const QString& name);
// The first of stem.cfa, stem1.cfa, stem2.cfa ... stem9.cfa, stem10.cfa, stem11.cfa ... that does not exist
// in folder (a path ending with "/").
QString FreeFormulaFileName(const QString& folder, const QString& name);

// Why a formula file name cannot be used, or empty when it can: it must name a file directly inside the
// formulas folder (no "/", no leading "." - which also refuses the ".cfa" of a name without letters or
// digits), hold no NUL and fit the system's 255-byte limit on a name.
QString FormulaFileNameProblem(const QString& fileName);

// Numbers in formula files: up to 15 significant digits in the shortest general form, "." as separator.
QString FormulaNumberText(double value);
// Surrounding white space and one leading "+" are allowed; anything else that is not a finite decimal
// number fails (ok = false).
double ParseFormulaNumber(const QString& text, bool* ok);

} // namespace pg
