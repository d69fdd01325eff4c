// The article-list report ("Drucken") and the full-screen sheet: their
// templates in the interface language, filled with the plan's colours,
// articles and pictures, then shown in the preview.
#pragma once

#include "core/planner.h"
#include "output/output_port.h"
#include "platform/report/report.h"

namespace output {

// Pictures are drawn for the page at this resolution (dots per inch).
inline constexpr double kPictureDpi = 200.0;

// The templates with the language's texts and today's date.
platform::report::Report articleReport(core::Planner& p);
platform::report::Report fullScreenReport(core::Planner& p);

// The size in pixels a picture object needs at kPictureDpi.
QSize pictureSize(const platform::report::ReportObject& object);

// Logos and product pictures from the catalog's TEXTURE rows.
void loadReportPictures(core::Planner& p, platform::report::Report& report);
// The colour and handle lines, the file name and the article list.
void fillReportTexts(core::Planner& p, platform::report::Report& report);

// The "Drucken" button: fills the whole report (pictures of the 3D and the
// plan view included) and opens the preview; the plan view stays on.
void buttonARTIKELLISTEClick(core::Planner& p, const OutputPort& port);

} // namespace output
