/*
 * Keeps a list of the living sensors so one call can update them all; each enters it when
 * constructed and leaves when destroyed.
 */
#include "framework/input/QSensor.h"

#include <algorithm>

QSensor::QSensor(QContext& context) : context(&context) { live().push_back(this); }

QSensor::~QSensor() {
    auto& sensors = live();
    sensors.erase(std::remove(sensors.begin(), sensors.end(), this), sensors.end());
}

void QSensor::onChanged() {
    if (listener) listener->valueChanged();
}

void QSensor::updateAll() {
    for (QSensor* sensor : live()) sensor->update();
}

// Being local, the list exists before the first sensor joins it.
std::vector<QSensor*>& QSensor::live() {
    static std::vector<QSensor*> sensors;
    return sensors;
}
