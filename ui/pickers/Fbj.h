#pragma once

#include <QWidget>

class Form11;

// The component picker. Its button grid arrives with the component search.
class Fbj : public QWidget {
    Q_OBJECT
public:
    explicit Fbj(Form11* main, QWidget* parent = nullptr);

private:
    Form11* m_main;
};
