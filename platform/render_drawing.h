#pragma once

#include <QImage>

#include <functional>

class QPainter;

// Renders a painter drawn on a `design` x `design` square at `size` x `size`
// pixels, antialiased, on a clear background (premultiplied ARGB).
QImage RenderDrawing(int size, double design, const std::function<void(QPainter&)>& paint);
