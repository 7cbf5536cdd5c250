#pragma once

#include <vector>

class QContext;

// Told when a sensor has a new reading.
class QSensorListener {
public:
    virtual ~QSensorListener() = default;
    virtual void valueChanged() = 0;
};

// A device sensor read once a frame. Every live sensor is polled by the
// shell at the start of each frame (`updateAll`), so the readings a tick sees
// are those of its own frame.
class QSensor {
public:
    explicit QSensor(QContext& context);
    virtual ~QSensor();
    QSensor(const QSensor&) = delete;
    QSensor& operator=(const QSensor&) = delete;

    virtual void start() {}
    virtual void stop() {}

    void setListener(QSensorListener* listener) { this->listener = listener; }
    // Tells the listener, if any, that the reading changed.
    void onChanged();

    // Reads the device once; called every frame.
    virtual void update() = 0;
    static void updateAll();

    QContext* context;
    QSensorListener* listener = nullptr;

private:
    static std::vector<QSensor*>& live();
};
