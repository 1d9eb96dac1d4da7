#pragma once

#include <QString>

namespace merko {

class Form;

// Taps on the rating: each opens the instrument card, with or without its buy block.
namespace RatingList {
// A tap on a row beside its pictures: the card without the buy block.
void itemClick(Form &f, int row);
// A tap on the status picture of a rating or bookmark row: the card without the buy block.
void infoKVITopen(Form &f, int tag, const QString &tagString);
// A tap on the buy picture of a rating row or the status picture of a holding: the card with
// the buy block.
void buyKVITClick(Form &f, int tag, const QString &tagString);
} // namespace RatingList

} // namespace merko
