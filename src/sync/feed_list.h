#pragma once

#include <QFont>

namespace merko {

class Form;

namespace FeedList {
// The font of a feed message, which its expanded height is measured in.
QFont messageFont();
// A tap on a feed row: a collapsed row (height 65) grows to its wrapped message plus the
// header; any other height collapses to 65.
void itemClick(Form &f, int row);
} // namespace FeedList

} // namespace merko
