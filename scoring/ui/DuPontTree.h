#pragma once
// The picture of the DuPont tree: nineteen boxes with their captions, the lines from each box to its
// parts and the red operator signs between them, drawn by our own code in twips. Each box sits just
// above the place of its value label; the boxes are kept as data so labels and frames agree.
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

namespace scoring {

struct DuPontBox {
  QString label;    // the value label's name ("L净资产收益率")
  QString caption;  // the box's caption ("净资产收益率")
  int left, top;    // the value label's place in twips
  bool small;       // the two bottom rows use the smaller type
  int width() const { return small ? 1080 : 1500; }
  QRect boxTwips() const { return {left, top - 540, width(), 480}; }
  QRect labelTwips() const { return {left, top, width(), 300}; }
};

const QVector<DuPontBox>& DuPontBoxes();

class DuPontTree : public QWidget {
  Q_OBJECT

 public:
  explicit DuPontTree(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace scoring
