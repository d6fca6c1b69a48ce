<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>EEPROMLayout</name>
    <message>
        <location filename="../src/datatexts/datatexts_gen.cpp" line="+441"/>
        <source>Identification</source>
        <translation>Идентификация</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Communication and display</source>
        <translation>Связь и индикатор</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>even</source>
        <translation>чётный</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>odd</source>
        <translation>нечётный</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Russian</source>
        <translation>русский</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>English</source>
        <translation>английский</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>flow and total</source>
        <translation>расход и объём</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>flow</source>
        <translation>расход</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>total</source>
        <translation>объём</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cycle</source>
        <translation>поочерёдно</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Configuration</source>
        <translation>Конфигурация</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>water</source>
        <translation>вода</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>gas</source>
        <translation>газ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>steam</source>
        <translation>пар</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>oxygen</source>
        <translation>кислород</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>process fluid</source>
        <translation>техническая жидкость</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>wafer</source>
        <translation>сэндвич</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>flanged</source>
        <translation>фланцевое</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>threaded</source>
        <translation>резьбовое</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>specified value</source>
        <translation>заданное значение</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>measured by the sensor</source>
        <translation>измеряется датчиком</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>absolute</source>
        <translation>абсолютное</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>gauge</source>
        <translation>избыточное</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Outputs and alarms</source>
        <translation>Выходы и сигнализация</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>off</source>
        <translation>выключено</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>fixed current</source>
        <translation>фиксированный ток</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>volume flow</source>
        <translation>объёмный расход</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>standard volume flow</source>
        <translation>объёмный расход при стандартных условиях</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mass flow</source>
        <translation>массовый расход</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>hold</source>
        <translation>удержание</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>low alarm current</source>
        <translation>нижний аварийный ток</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>high alarm current</source>
        <translation>верхний аварийный ток</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>pulses</source>
        <translation>импульсы</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>alarm</source>
        <translation>сигнализация</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>scaled</source>
        <translation>масштабированный</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>vortex</source>
        <translation>частота вихрей</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>limit switch</source>
        <translation>предельный выключатель</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Individual variables</source>
        <translation>Индивидуальные параметры</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>on</source>
        <translation>включено</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Signal processing and sensors</source>
        <translation>Обработка сигнала и датчики</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>filter without decimation</source>
        <translation>фильтр без децимации</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>decimation</source>
        <translation>децимация</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>filter with decimation</source>
        <translation>фильтр с децимацией</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>digital</source>
        <translation>цифровой</translation>
    </message>
</context>
<context>
    <name>OrderForm</name>
    <message>
        <location line="-76"/>
        <source>Serial number</source>
        <translation>Заводской номер</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Production date</source>
        <translation>Дата выпуска</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Process temperature</source>
        <translation>Температура измеряемой среды</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>standard</source>
        <translation>стандартное исполнение</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>high temperature</source>
        <translation>высокотемпературное исполнение</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>steam, thermal oil</source>
        <translation>пар, теплоноситель</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cryogenic</source>
        <translation>криогенное исполнение</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nominal pressure</source>
        <translation>Условное давление</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>up to 1.6 MPa</source>
        <translation>до 1.6 MPa</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>up to 2.5 MPa</source>
        <translation>до 2.5 MPa</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>up to 4.0 MPa</source>
        <translation>до 4.0 MPa</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>up to 6.3 MPa</source>
        <translation>до 6.3 MPa</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>up to 10 MPa</source>
        <translation>до 10 MPa</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>up to 16 MPa</source>
        <translation>до 16 MPa</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>up to 25 MPa</source>
        <translation>до 25 MPa</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Process fluid</source>
        <translation>Измеряемая среда</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Water</source>
        <translation>Вода</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gas</source>
        <translation>Газ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Steam</source>
        <translation>Пар</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Oxygen</source>
        <translation>Кислород</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Process fluids</source>
        <translation>Технические жидкости</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connection to the process</source>
        <translation>Присоединение к процессу</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wafer (sandwich)</source>
        <translation>Бесфланцевое (сэндвич)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flanged</source>
        <translation>Фланцевое</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Threaded</source>
        <translation>Резьбовое</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nominal diameter</source>
        <translation>Условный диаметр</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow range</source>
        <translation>Диапазон расхода</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>liquid</source>
        <translation>жидкость</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>gas, steam</source>
        <translation>газ, пар</translation>
    </message>
</context>
<context>
    <name>TagBase</name>
    <message>
        <location line="-429"/>
        <source>System variables</source>
        <translation>Системные переменные</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Serial number</source>
        <translation>Заводской номер</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Serial number of the BIV</source>
        <translation>Заводской номер БИВ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Production date</source>
        <translation>Дата выпуска</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Production date of the BIV: day, month, year</source>
        <translation>Дата выпуска БИВ: день, месяц, год</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Firmware version</source>
        <translation>Версия ПО</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Software version: high byte major, low byte minor</source>
        <translation>Версия ПО: старший байт — основной номер, младший — дополнительный</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hardware version</source>
        <translation>Аппаратная версия</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hardware version; from firmware 51 on, the low byte is the range variant (0 LF, 1 HF)</source>
        <translation>Аппаратная версия; начиная с ПО 51 младший байт — исполнение по диапазону (0 НЧ, 1 ВЧ)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bootloader version</source>
        <translation>Версия загрузчика</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Model code</source>
        <translation>Код модели</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Model code of the device: 1 KORVAT-RV</source>
        <translation>Код модели прибора: 1 KORVAT-RV</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measuring point tag</source>
        <translation>Обозначение точки измерения</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Free text of 32 characters naming the measuring point</source>
        <translation>Произвольный текст до 32 символов, обозначающий точку измерения</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Modbus address</source>
        <translation>Адрес Modbus</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Baud rate</source>
        <translation>Скорость обмена</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Parity</source>
        <translation>Контроль чётности</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0 none, 1 even, 2 odd</source>
        <translation>0 нет, 1 чётный, 2 нечётный</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stop bits</source>
        <translation>Стоповые биты</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Response delay</source>
        <translation>Задержка ответа</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display language</source>
        <translation>Язык индикатора</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0 Russian, 1 English</source>
        <translation>0 русский, 1 английский</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display contrast</source>
        <translation>Контрастность индикатора</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display backlight time</source>
        <translation>Время подсветки индикатора</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display mode</source>
        <translation>Режим индикации</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0 flow and total, 1 flow, 2 total, 3 cycle</source>
        <translation>0 расход и объём, 1 расход, 2 объём, 3 поочерёдно</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Verification date</source>
        <translation>Дата поверки</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Verification interval</source>
        <translation>Межповерочный интервал</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Operating time</source>
        <translation>Время наработки</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measured values</source>
        <translation>Измеряемые величины</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Volume flow rate</source>
        <translation>Объёмный расход</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Volume flow rate at standard conditions</source>
        <translation>Объёмный расход при стандартных условиях</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mass flow rate</source>
        <translation>Массовый расход</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow velocity</source>
        <translation>Скорость потока</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vortex frequency</source>
        <translation>Частота вихрей</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Temperature</source>
        <translation>Температура</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pressure</source>
        <translation>Давление</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Density</source>
        <translation>Плотность</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dynamic viscosity</source>
        <translation>Динамическая вязкость</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reynolds number</source>
        <translation>Число Рейнольдса</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Electronics temperature</source>
        <translation>Температура электроники</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Signal level</source>
        <translation>Уровень сигнала</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Supply voltage</source>
        <translation>Напряжение питания</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Output current</source>
        <translation>Выходной ток</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pulse output frequency</source>
        <translation>Частота импульсного выхода</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate in per cent of range</source>
        <translation>Расход в процентах от диапазона</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status word (high)</source>
        <translation>Слово состояния (старшее)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fault and state flags of the BIV</source>
        <translation>Флаги неисправностей и состояния БИВ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hardware write protection</source>
        <translation>Аппаратная защита от записи</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hardware write protection (bit 0 of Status word (high))</source>
        <translation>Аппаратная защита от записи (бит 0 параметра «Слово состояния (старшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vortex sensor fault</source>
        <translation>Неисправность датчика вихрей</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vortex sensor fault (bit 1 of Status word (high))</source>
        <translation>Неисправность датчика вихрей (бит 1 параметра «Слово состояния (старшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate above range</source>
        <translation>Расход выше диапазона</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate above range (bit 2 of Status word (high))</source>
        <translation>Расход выше диапазона (бит 2 параметра «Слово состояния (старшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate below cut-off</source>
        <translation>Расход ниже отсечки</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate below cut-off (bit 3 of Status word (high))</source>
        <translation>Расход ниже отсечки (бит 3 параметра «Слово состояния (старшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Temperature sensor fault</source>
        <translation>Неисправность датчика температуры</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Temperature sensor fault (bit 4 of Status word (high))</source>
        <translation>Неисправность датчика температуры (бит 4 параметра «Слово состояния (старшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pressure sensor fault</source>
        <translation>Неисправность датчика давления</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pressure sensor fault (bit 5 of Status word (high))</source>
        <translation>Неисправность датчика давления (бит 5 параметра «Слово состояния (старшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Current output saturated</source>
        <translation>Токовый выход в насыщении</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Current output saturated (bit 6 of Status word (high))</source>
        <translation>Токовый выход в насыщении (бит 6 параметра «Слово состояния (старшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pulse output overflow</source>
        <translation>Переполнение импульсного выхода</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pulse output overflow (bit 7 of Status word (high))</source>
        <translation>Переполнение импульсного выхода (бит 7 параметра «Слово состояния (старшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>EEPROM error</source>
        <translation>Ошибка EEPROM</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>EEPROM error (bit 8 of Status word (high))</source>
        <translation>Ошибка EEPROM (бит 8 параметра «Слово состояния (старшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Supply voltage low</source>
        <translation>Низкое напряжение питания</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Supply voltage low (bit 9 of Status word (high))</source>
        <translation>Низкое напряжение питания (бит 9 параметра «Слово состояния (старшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Signal level low</source>
        <translation>Низкий уровень сигнала</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Signal level low (bit 10 of Status word (high))</source>
        <translation>Низкий уровень сигнала (бит 10 параметра «Слово состояния (старшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Verification mode</source>
        <translation>Режим поверки</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Verification mode (bit 11 of Status word (high))</source>
        <translation>Режим поверки (бит 11 параметра «Слово состояния (старшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status word (low)</source>
        <translation>Слово состояния (младшее)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Process limit flags of the BIV</source>
        <translation>Флаги выхода параметров процесса за пределы</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Temperature out of range</source>
        <translation>Температура вне диапазона</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Temperature out of range (bit 0 of Status word (low))</source>
        <translation>Температура вне диапазона (бит 0 параметра «Слово состояния (младшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pressure out of range</source>
        <translation>Давление вне диапазона</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pressure out of range (bit 1 of Status word (low))</source>
        <translation>Давление вне диапазона (бит 1 параметра «Слово состояния (младшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Density out of range</source>
        <translation>Плотность вне диапазона</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Density out of range (bit 2 of Status word (low))</source>
        <translation>Плотность вне диапазона (бит 2 параметра «Слово состояния (младшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reynolds number below the linear range</source>
        <translation>Число Рейнольдса ниже линейного диапазона</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reynolds number below the linear range (bit 3 of Status word (low))</source>
        <translation>Число Рейнольдса ниже линейного диапазона (бит 3 параметра «Слово состояния (младшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Configuration changed</source>
        <translation>Конфигурация изменена</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Configuration changed (bit 4 of Status word (low))</source>
        <translation>Конфигурация изменена (бит 4 параметра «Слово состояния (младшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Restart by watchdog</source>
        <translation>Перезапуск по сторожевому таймеру</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Restart by watchdog (bit 5 of Status word (low))</source>
        <translation>Перезапуск по сторожевому таймеру (бит 5 параметра «Слово состояния (младшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calibration table missing</source>
        <translation>Нет градуировочной таблицы</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calibration table missing (bit 6 of Status word (low))</source>
        <translation>Нет градуировочной таблицы (бит 6 параметра «Слово состояния (младшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Time in fault state</source>
        <translation>Время в состоянии неисправности</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Totalizers</source>
        <translation>Счётчики</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Volume total</source>
        <translation>Накопленный объём</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Volume total at standard conditions</source>
        <translation>Накопленный объём при стандартных условиях</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mass total</source>
        <translation>Накопленная масса</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Resettable volume total</source>
        <translation>Сбрасываемый накопленный объём</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Volume counted in fault state</source>
        <translation>Объём, накопленный в состоянии неисправности</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total overflows</source>
        <translation>Переполнения счётчика</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Date of the last total reset</source>
        <translation>Дата последнего сброса счётчиков</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Configuration parameters</source>
        <translation>Параметры конфигурации</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nominal diameter (DN)</source>
        <translation>Условный диаметр (DN)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pipe inside diameter</source>
        <translation>Внутренний диаметр трубопровода</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Process fluid</source>
        <translation>Измеряемая среда</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0 water, 1 gas, 2 steam, 3 oxygen, 4 process fluid</source>
        <translation>0 вода, 1 газ, 2 пар, 3 кислород, 4 техническая жидкость</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connection to the process</source>
        <translation>Присоединение к процессу</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0 wafer, 1 flanged, 2 threaded</source>
        <translation>0 сэндвич, 1 фланцевое, 2 резьбовое</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sensor type</source>
        <translation>Тип датчика</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Temperature source</source>
        <translation>Источник значения температуры</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 specified value, 2 measured by the sensor</source>
        <translation>1 заданное значение, 2 измеряется датчиком</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pressure source</source>
        <translation>Источник значения давления</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Process temperature, upper limit</source>
        <translation>Температура среды, верхний предел</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Process temperature, lower limit</source>
        <translation>Температура среды, нижний предел</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Process pressure, upper limit</source>
        <translation>Давление среды, верхний предел</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Process pressure, lower limit</source>
        <translation>Давление среды, нижний предел</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow range, upper limit</source>
        <translation>Диапазон расхода, верхний предел</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow range, lower limit</source>
        <translation>Диапазон расхода, нижний предел</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow velocity, upper limit</source>
        <translation>Скорость потока, верхний предел</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow velocity, lower limit</source>
        <translation>Скорость потока, нижний предел</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low flow cut-off</source>
        <translation>Отсечка малого расхода</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Damping time</source>
        <translation>Время демпфирования</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pressure type</source>
        <translation>Тип давления</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0 absolute, 1 gauge</source>
        <translation>0 абсолютное, 1 избыточное</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Atmospheric pressure</source>
        <translation>Атмосферное давление</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Standard temperature</source>
        <translation>Стандартная температура</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Standard pressure</source>
        <translation>Стандартное давление</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Compressibility factor</source>
        <translation>Коэффициент сжимаемости</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bluff body type</source>
        <translation>Тип тела обтекания</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Meter factor correction</source>
        <translation>Поправочный коэффициент расходомера</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Units of measurement</source>
        <translation>Единицы измерения</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Volume flow unit</source>
        <translation>Единица объёмного расхода</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mass flow unit</source>
        <translation>Единица массового расхода</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Volume total unit</source>
        <translation>Единица накопленного объёма</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mass total unit</source>
        <translation>Единица накопленной массы</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Temperature unit</source>
        <translation>Единица температуры</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pressure unit</source>
        <translation>Единица давления</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Density unit</source>
        <translation>Единица плотности</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Velocity unit</source>
        <translation>Единица скорости</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Current output 4-20 mA</source>
        <translation>Токовый выход 4-20 mA</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0 off, 1 4-20 mA, 2 fixed current</source>
        <translation>0 выключен, 1 4-20 mA, 2 фиксированный ток</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Output variable</source>
        <translation>Выводимая величина</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0 volume flow, 1 standard volume flow, 2 mass flow</source>
        <translation>0 объёмный расход, 1 объёмный расход при стандартных условиях, 2 массовый расход</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Value at 4 mA</source>
        <translation>Значение при 4 mA</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Value at 20 mA</source>
        <translation>Значение при 20 mA</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fail-safe mode</source>
        <translation>Режим при неисправности</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0 hold, 1 low alarm current, 2 high alarm current</source>
        <translation>0 удержание, 1 нижний аварийный ток, 2 верхний аварийный ток</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low alarm current</source>
        <translation>Нижний аварийный ток</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High alarm current</source>
        <translation>Верхний аварийный ток</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Trim at 4 mA</source>
        <translation>Подстройка при 4 mA</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Trim at 20 mA</source>
        <translation>Подстройка при 20 mA</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Simulation</source>
        <translation>Имитация</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Simulated current</source>
        <translation>Имитируемый ток</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pulse output</source>
        <translation>Импульсный выход</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0 off, 1 pulses, 2 alarm</source>
        <translation>0 выключен, 1 импульсы, 2 сигнализация</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pulse weight</source>
        <translation>Цена импульса</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pulse width</source>
        <translation>Длительность импульса</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Maximum frequency</source>
        <translation>Максимальная частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency output</source>
        <translation>Частотный выход</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0 off, 1 scaled, 2 vortex</source>
        <translation>0 выключен, 1 масштабированный, 2 частота вихрей</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Value at the lower frequency</source>
        <translation>Значение на нижней частоте</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Value at the upper frequency</source>
        <translation>Значение на верхней частоте</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lower frequency</source>
        <translation>Нижняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Upper frequency</source>
        <translation>Верхняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alarms</source>
        <translation>Сигнализация</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enabled alarms</source>
        <translation>Включённые сигнализации</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High flow alarm</source>
        <translation>Сигнализация высокого расхода</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High flow alarm (bit 0 of Enabled alarms)</source>
        <translation>Сигнализация высокого расхода (бит 0 параметра «Включённые сигнализации»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low flow alarm</source>
        <translation>Сигнализация низкого расхода</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low flow alarm (bit 1 of Enabled alarms)</source>
        <translation>Сигнализация низкого расхода (бит 1 параметра «Включённые сигнализации»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High temperature alarm</source>
        <translation>Сигнализация высокой температуры</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High temperature alarm (bit 2 of Enabled alarms)</source>
        <translation>Сигнализация высокой температуры (бит 2 параметра «Включённые сигнализации»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low temperature alarm</source>
        <translation>Сигнализация низкой температуры</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low temperature alarm (bit 3 of Enabled alarms)</source>
        <translation>Сигнализация низкой температуры (бит 3 параметра «Включённые сигнализации»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High pressure alarm</source>
        <translation>Сигнализация высокого давления</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High pressure alarm (bit 4 of Enabled alarms)</source>
        <translation>Сигнализация высокого давления (бит 4 параметра «Включённые сигнализации»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low pressure alarm</source>
        <translation>Сигнализация низкого давления</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low pressure alarm (bit 5 of Enabled alarms)</source>
        <translation>Сигнализация низкого давления (бит 5 параметра «Включённые сигнализации»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low signal alarm</source>
        <translation>Сигнализация низкого уровня сигнала</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low signal alarm (bit 6 of Enabled alarms)</source>
        <translation>Сигнализация низкого уровня сигнала (бит 6 параметра «Включённые сигнализации»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High flow limit</source>
        <translation>Верхняя уставка расхода</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low flow limit</source>
        <translation>Нижняя уставка расхода</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High temperature limit</source>
        <translation>Верхняя уставка температуры</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low temperature limit</source>
        <translation>Нижняя уставка температуры</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High pressure limit</source>
        <translation>Верхняя уставка давления</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low pressure limit</source>
        <translation>Нижняя уставка давления</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alarm hysteresis</source>
        <translation>Гистерезис сигнализации</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alarm delay</source>
        <translation>Задержка сигнализации</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Relay mode</source>
        <translation>Режим реле</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0 off, 1 alarm, 2 limit switch</source>
        <translation>0 выключено, 1 сигнализация, 2 предельный выключатель</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement limits</source>
        <translation>Пределы измерений</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lowest measurable temperature</source>
        <translation>Наименьшая измеряемая температура</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Highest measurable temperature</source>
        <translation>Наибольшая измеряемая температура</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lowest measurable pressure</source>
        <translation>Наименьшее измеряемое давление</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Highest measurable pressure</source>
        <translation>Наибольшее измеряемое давление</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lowest density</source>
        <translation>Наименьшая плотность</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Highest density</source>
        <translation>Наибольшая плотность</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lowest Reynolds number</source>
        <translation>Наименьшее число Рейнольдса</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Highest measurable velocity</source>
        <translation>Наибольшая измеряемая скорость</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Highest vortex frequency</source>
        <translation>Наибольшая частота вихрей</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Individual variables</source>
        <translation>Индивидуальные параметры</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Specified temperature</source>
        <translation>Заданная температура</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Specified pressure</source>
        <translation>Заданное давление</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Specified density</source>
        <translation>Заданная плотность</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Specified dynamic viscosity</source>
        <translation>Заданная динамическая вязкость</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Specified kinematic viscosity</source>
        <translation>Заданная кинематическая вязкость</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amplitude cut-off</source>
        <translation>Отсечка по амплитуде</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Main K-factor</source>
        <translation>Основной коэффициент K</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Upper vortex frequency limit</source>
        <translation>Верхний предел частоты вихрей</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lower vortex frequency limit</source>
        <translation>Нижний предел частоты вихрей</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amplifier gain</source>
        <translation>Коэффициент усиления усилителя</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amplifier PWM</source>
        <translation>ШИМ усилителя</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Output voltage factor</source>
        <translation>Коэффициент выходного напряжения</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gain control window, upper bound</source>
        <translation>Окно регулировки усиления, верхняя граница</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gain control window, lower bound</source>
        <translation>Окно регулировки усиления, нижняя граница</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bluff body expansion coefficient</source>
        <translation>Коэффициент расширения тела обтекания</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pipe expansion coefficient</source>
        <translation>Коэффициент расширения трубопровода</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Strouhal number</source>
        <translation>Число Струхаля</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>K-factor temperature correction</source>
        <translation>Температурная коррекция коэффициента K</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0 off, 1 on</source>
        <translation>0 выключено, 1 включено</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Scale amplifier</source>
        <translation>Усилитель шкалы</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calibration temperature</source>
        <translation>Температура калибровки</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Coefficient a0</source>
        <translation>Коэффициент a0</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Coefficient a1</source>
        <translation>Коэффициент a1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Coefficient b0</source>
        <translation>Коэффициент b0</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Coefficient b1</source>
        <translation>Коэффициент b1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calibration table: frequency - flow rate</source>
        <translation>Градуировочная таблица: частота - расход</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Table in use</source>
        <translation>Таблица используется</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>3 the table is used for linearisation</source>
        <translation>3 таблица используется для линеаризации</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency, point 1</source>
        <translation>Частота, точка 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate, point 1</source>
        <translation>Расход, точка 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency, point 2</source>
        <translation>Частота, точка 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate, point 2</source>
        <translation>Расход, точка 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency, point 3</source>
        <translation>Частота, точка 3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate, point 3</source>
        <translation>Расход, точка 3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency, point 4</source>
        <translation>Частота, точка 4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate, point 4</source>
        <translation>Расход, точка 4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency, point 5</source>
        <translation>Частота, точка 5</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate, point 5</source>
        <translation>Расход, точка 5</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency, point 6</source>
        <translation>Частота, точка 6</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate, point 6</source>
        <translation>Расход, точка 6</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency, point 7</source>
        <translation>Частота, точка 7</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate, point 7</source>
        <translation>Расход, точка 7</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency, point 8</source>
        <translation>Частота, точка 8</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate, point 8</source>
        <translation>Расход, точка 8</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency, point 9</source>
        <translation>Частота, точка 9</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate, point 9</source>
        <translation>Расход, точка 9</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency, point 10</source>
        <translation>Частота, точка 10</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate, point 10</source>
        <translation>Расход, точка 10</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency, point 11</source>
        <translation>Частота, точка 11</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate, point 11</source>
        <translation>Расход, точка 11</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency, point 12</source>
        <translation>Частота, точка 12</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate, point 12</source>
        <translation>Расход, точка 12</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency, point 13</source>
        <translation>Частота, точка 13</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate, point 13</source>
        <translation>Расход, точка 13</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency, point 14</source>
        <translation>Частота, точка 14</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate, point 14</source>
        <translation>Расход, точка 14</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency, point 15</source>
        <translation>Частота, точка 15</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate, point 15</source>
        <translation>Расход, точка 15</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency, point 16</source>
        <translation>Частота, точка 16</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow rate, point 16</source>
        <translation>Расход, точка 16</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Signal measurements</source>
        <translation>Измерения сигнала</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Captured vortex frequency</source>
        <translation>Измеренная частота вихрей</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Filtered vortex frequency</source>
        <translation>Отфильтрованная частота вихрей</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vortex period</source>
        <translation>Период вихрей</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mean amplitude, filtered</source>
        <translation>Средняя амплитуда, отфильтрованная</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mean amplitude</source>
        <translation>Средняя амплитуда</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency dispersion</source>
        <translation>Дисперсия частоты</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Coefficient of variation</source>
        <translation>Коэффициент вариации</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement count</source>
        <translation>Число измерений</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pressure sensor</source>
        <translation>Датчик давления</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0 none, 1 4-20 mA, 2 digital</source>
        <translation>0 нет, 1 4-20 mA, 2 цифровой</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Range, lower limit</source>
        <translation>Диапазон, нижний предел</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Range, upper limit</source>
        <translation>Диапазон, верхний предел</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Current at the lower limit</source>
        <translation>Ток на нижнем пределе</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Current at the upper limit</source>
        <translation>Ток на верхнем пределе</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zero offset</source>
        <translation>Смещение нуля</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sensor serial number</source>
        <translation>Заводской номер датчика</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Temperature sensor</source>
        <translation>Датчик температуры</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0 none, 1 Pt100, 2 Pt500, 3 Pt1000</source>
        <translation>0 нет, 1 Pt100, 2 Pt500, 3 Pt1000</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Resistance at 0 °C</source>
        <translation>Сопротивление при 0 °C</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Coefficient A</source>
        <translation>Коэффициент A</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Coefficient B</source>
        <translation>Коэффициент B</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wiring</source>
        <translation>Схема подключения</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>2, 3 or 4 wires</source>
        <translation>2-, 3- или 4-проводная</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Signal filters</source>
        <translation>Фильтры сигнала</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filters</source>
        <translation>Полосовые фильтры</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 1 on</source>
        <translation>Полосовой фильтр 1 включён</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 1, upper frequency</source>
        <translation>Полосовой фильтр 1, верхняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 1, lower frequency</source>
        <translation>Полосовой фильтр 1, нижняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 1, transmittance</source>
        <translation>Полосовой фильтр 1, коэффициент пропускания</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 2 on</source>
        <translation>Полосовой фильтр 2 включён</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 2, upper frequency</source>
        <translation>Полосовой фильтр 2, верхняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 2, lower frequency</source>
        <translation>Полосовой фильтр 2, нижняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 2, transmittance</source>
        <translation>Полосовой фильтр 2, коэффициент пропускания</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 3 on</source>
        <translation>Полосовой фильтр 3 включён</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 3, upper frequency</source>
        <translation>Полосовой фильтр 3, верхняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 3, lower frequency</source>
        <translation>Полосовой фильтр 3, нижняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 3, transmittance</source>
        <translation>Полосовой фильтр 3, коэффициент пропускания</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 4 on</source>
        <translation>Полосовой фильтр 4 включён</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 4, upper frequency</source>
        <translation>Полосовой фильтр 4, верхняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 4, lower frequency</source>
        <translation>Полосовой фильтр 4, нижняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 4, transmittance</source>
        <translation>Полосовой фильтр 4, коэффициент пропускания</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 5 on</source>
        <translation>Полосовой фильтр 5 включён</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 5, upper frequency</source>
        <translation>Полосовой фильтр 5, верхняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 5, lower frequency</source>
        <translation>Полосовой фильтр 5, нижняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Band-pass filter 5, transmittance</source>
        <translation>Полосовой фильтр 5, коэффициент пропускания</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Decimating FIR filter</source>
        <translation>КИХ-фильтр с децимацией</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0 off, 1 filter without decimation, 2 decimation, 3 filter with decimation</source>
        <translation>0 выключен, 1 фильтр без децимации, 2 децимация, 3 фильтр с децимацией</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Decimation factor</source>
        <translation>Коэффициент децимации</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Filter order</source>
        <translation>Порядок фильтра</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Other filters</source>
        <translation>Прочие фильтры</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Median filter</source>
        <translation>Медианный фильтр</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Median filter length</source>
        <translation>Длина медианного фильтра</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low-pass filter</source>
        <translation>Фильтр нижних частот</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low-pass cut-off frequency</source>
        <translation>Частота среза фильтра нижних частот</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Adaptive threshold</source>
        <translation>Адаптивный порог</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Adaptive threshold level</source>
        <translation>Уровень адаптивного порога</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Digitized signal</source>
        <translation>Оцифрованный сигнал</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sampling frequency</source>
        <translation>Частота дискретизации</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FFT size</source>
        <translation>Размер БПФ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spectrum peak frequency</source>
        <translation>Частота пика спектра</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spectrum peak amplitude</source>
        <translation>Амплитуда пика спектра</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Noise level</source>
        <translation>Уровень шума</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Signal to noise ratio</source>
        <translation>Отношение сигнал/шум</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Signal spectrum</source>
        <translation>Спектр сигнала</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Filtered signal spectrum</source>
        <translation>Спектр отфильтрованного сигнала</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vortex sensor signal</source>
        <translation>Сигнал датчика вихрей</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer</source>
        <translation>Акселерометр</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 1 on</source>
        <translation>Полосовой фильтр акселерометра 1 включён</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 1, upper frequency</source>
        <translation>Полосовой фильтр акселерометра 1, верхняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 1, lower frequency</source>
        <translation>Полосовой фильтр акселерометра 1, нижняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 1, transmittance</source>
        <translation>Полосовой фильтр акселерометра 1, коэффициент пропускания</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 2 on</source>
        <translation>Полосовой фильтр акселерометра 2 включён</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 2, upper frequency</source>
        <translation>Полосовой фильтр акселерометра 2, верхняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 2, lower frequency</source>
        <translation>Полосовой фильтр акселерометра 2, нижняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 2, transmittance</source>
        <translation>Полосовой фильтр акселерометра 2, коэффициент пропускания</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 3 on</source>
        <translation>Полосовой фильтр акселерометра 3 включён</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 3, upper frequency</source>
        <translation>Полосовой фильтр акселерометра 3, верхняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 3, lower frequency</source>
        <translation>Полосовой фильтр акселерометра 3, нижняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 3, transmittance</source>
        <translation>Полосовой фильтр акселерометра 3, коэффициент пропускания</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 4 on</source>
        <translation>Полосовой фильтр акселерометра 4 включён</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 4, upper frequency</source>
        <translation>Полосовой фильтр акселерометра 4, верхняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 4, lower frequency</source>
        <translation>Полосовой фильтр акселерометра 4, нижняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 4, transmittance</source>
        <translation>Полосовой фильтр акселерометра 4, коэффициент пропускания</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 5 on</source>
        <translation>Полосовой фильтр акселерометра 5 включён</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 5, upper frequency</source>
        <translation>Полосовой фильтр акселерометра 5, верхняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 5, lower frequency</source>
        <translation>Полосовой фильтр акселерометра 5, нижняя частота</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer band-pass filter 5, transmittance</source>
        <translation>Полосовой фильтр акселерометра 5, коэффициент пропускания</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Service variables</source>
        <translation>Служебные переменные</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Restarts</source>
        <translation>Число перезапусков</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cause of the last restart</source>
        <translation>Причина последнего перезапуска</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 power on, 2 watchdog, 3 command, 4 brown-out</source>
        <translation>1 включение питания, 2 сторожевой таймер, 3 команда, 4 провал питания</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>EEPROM writes</source>
        <translation>Число записей в EEPROM</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Checksum of the user settings</source>
        <translation>Контрольная сумма пользовательских настроек</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Checksum of the factory settings</source>
        <translation>Контрольная сумма заводских настроек</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Processor load</source>
        <translation>Загрузка процессора</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Running time since start</source>
        <translation>Время работы после запуска</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Counts up from each start; a smaller value means the BIV restarted</source>
        <translation>Отсчитывается с каждого запуска; меньшее значение означает, что БИВ перезапустился</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Commands</source>
        <translation>Команды</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Work mode</source>
        <translation>Режим работы</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0 measurement, 1 verification</source>
        <translation>0 измерение, 1 поверка</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reset the totals</source>
        <translation>Сбросить счётчики</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reset the fault flags</source>
        <translation>Сбросить флаги неисправностей</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Restart the BIV</source>
        <translation>Перезапустить БИВ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Store the settings</source>
        <translation>Сохранить настройки</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Restore the factory settings</source>
        <translation>Восстановить заводские настройки</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zero adjustment</source>
        <translation>Корректировка нуля</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unlock the user settings</source>
        <translation>Разблокировать пользовательские настройки</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>0x6B2D unlocks, 0 locks</source>
        <translation>0x6B2D разблокирует, 0 блокирует</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unlock the factory settings</source>
        <translation>Разблокировать заводские настройки</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Process port</source>
        <translation>Технологический порт</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 switches the port on</source>
        <translation>1 включает порт</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status flags</source>
        <translation>Флаги состояния</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No vortex signal</source>
        <translation>Нет сигнала вихрей</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Output saturated</source>
        <translation>Выход в насыщении</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Supply fault</source>
        <translation>Неисправность питания</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>EEPROM fault</source>
        <translation>Неисправность EEPROM</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Write protection jumper</source>
        <translation>Перемычка защиты от записи</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Switches</source>
        <translation>Переключатели</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Current output on</source>
        <translation>Токовый выход включён</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pulse output on</source>
        <translation>Импульсный выход включён</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency output on</source>
        <translation>Частотный выход включён</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alarm relay on</source>
        <translation>Реле сигнализации включено</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display on</source>
        <translation>Индикатор включён</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low flow cut-off on</source>
        <translation>Отсечка малого расхода включена</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Temperature compensation on</source>
        <translation>Коррекция по температуре включена</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pressure compensation on</source>
        <translation>Коррекция по давлению включена</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reset the alarms</source>
        <translation>Сбросить сигнализацию</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Run the self-test</source>
        <translation>Запустить самодиагностику</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pipe vibration high</source>
        <translation>Высокая вибрация трубопровода</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pipe vibration high (bit 12 of Status word (high))</source>
        <translation>Высокая вибрация трубопровода (бит 12 параметра «Слово состояния (старшее)»)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pipe vibration level</source>
        <translation>Уровень вибрации трубопровода</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vibration compensation</source>
        <translation>Компенсация вибрации</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vibration compensation gain</source>
        <translation>Коэффициент компенсации вибрации</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer sensitivity</source>
        <translation>Чувствительность акселерометра</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer sampling frequency</source>
        <translation>Частота дискретизации акселерометра</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer FFT size</source>
        <translation>Размер БПФ акселерометра</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer spectrum</source>
        <translation>Спектр акселерометра</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Accelerometer signal</source>
        <translation>Сигнал акселерометра</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High-frequency range variant</source>
        <translation>Высокочастотное исполнение</translation>
    </message>
</context>
</TS>
